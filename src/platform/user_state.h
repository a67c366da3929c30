// Per-user state of the program (the set opened last, recent searches): small files in the XDG
// state directory, read whole and replaced whole.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace sorvela {

// Far above what the program writes; a larger file is no state of ours and is not read.
inline constexpr std::uintmax_t kMaxStateFileBytes = std::uintmax_t{1} << 20;

// $XDG_STATE_HOME/sorvela when that is an absolute path, else $HOME/.local/state/sorvela; empty
// when neither can be had. Nothing is created.
std::filesystem::path StateDirectory();

// The content of the state file `name` in `directory`; nullopt when it is missing, is no regular
// file, is larger than kMaxStateFileBytes or cannot be read.
std::optional<std::string> ReadStateFile(const std::filesystem::path& directory,
                                         std::string_view name);

// Replaces the state file `name` in `directory` (created with its parents if needed) by
// `content`: written to a new file beside it, flushed to the disk and renamed over it, so a
// reader sees the old file or the new one whole. False, with nothing changed, when that fails.
bool WriteStateFile(const std::filesystem::path& directory, std::string_view name,
                    std::string_view content);

// What an update makes of a state file's content (nullopt: the file is missing or unreadable);
// nullopt leaves the file as it is.
using StateUpdate =
    std::function<std::optional<std::string>(const std::optional<std::string>& content)>;

// Reads the state file `name`, hands it to `update` and replaces it by what that gives, all under
// an exclusive flock() of the lock file ".<name>.lock" beside it: two programs updating the file
// at once each merge into what the other wrote, and nothing either saved is lost. False when the
// lock cannot be had or the file cannot be replaced.
bool UpdateStateFile(const std::filesystem::path& directory, std::string_view name,
                     const StateUpdate& update);

}  // namespace sorvela
