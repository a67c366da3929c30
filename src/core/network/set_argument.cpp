// The data set a path on the program's command line names.
#include "core/network/set_argument.h"

#include <system_error>

#include "core/network/data_loading.h"

namespace sorvela {

NamedSet SetNamedByPath(const std::filesystem::path& path) {
  std::error_code error;
  std::filesystem::path absolute = std::filesystem::absolute(path, error);
  if (error) {
    absolute = path;
  }
  if (std::filesystem::is_directory(absolute, error)) {
    return {absolute, std::string(kDefaultLineFileName)};
  }
  return {absolute.parent_path(), absolute.filename().string()};
}

}  // namespace sorvela
