// Names each case of a parameterised test by the `name` its case table gives it.
#pragma once

#include <gtest/gtest.h>

#include <string>

namespace sorvela::testing {

// For INSTANTIATE_TEST_SUITE_P: any case type with a `name` that makes a test name.
struct CaseName {
  template <typename Case>
  std::string operator()(const ::testing::TestParamInfo<Case>& info) const {
    return info.param.name;
  }
};

}  // namespace sorvela::testing
