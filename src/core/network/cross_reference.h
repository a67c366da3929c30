// Linking the names in the transfer and landmark tables to line and station numbers.
#pragma once

#include <memory>

#include "core/network/network_tables.h"

namespace sorvela {

class StationTable;

// The lines and stations of `network` by their names, built once for both linkings of a load.
// It stays valid as long as the lines' names and station counts do.
class StationIndex {
 public:
  explicit StationIndex(const Network& network);
  ~StationIndex();
  StationIndex(const StationIndex&) = delete;
  StationIndex& operator=(const StationIndex&) = delete;

 private:
  friend void LinkTransferPoints(Network& network, StationIndex& index);
  friend void LinkLandmarks(Network& network, StationIndex& index);
  std::unique_ptr<StationTable> table_;
};

// Points every branch at its station and marks that station with its transfer point and branch.
// Expects all those index fields still 0; where names match more than once, the last match wins.
void LinkTransferPoints(Network& network, StationIndex& index);
void LinkTransferPoints(Network& network);

// Points every access station of every landmark at its line and station; the last match wins.
void LinkLandmarks(Network& network, StationIndex& index);
void LinkLandmarks(Network& network);

}  // namespace sorvela
