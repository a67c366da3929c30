// Writing a file so that it is replaced whole or not at all.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace sorvela {

// Puts `bytes` at `target`: written to a new file beside it, flushed to the disk and renamed
// over it, so that the old file stays whole when anything fails (a full disk, say) and a reader
// sees the old file or the new one. A new file gets the mode a created file gets (0666 less the
// umask), a replaced one keeps its mode; a symbolic link is followed to the file it names. A
// device or a FIFO at `target` (/dev/stdout) is written to as it is. False with `error` saying
// why ("No space left on device", "Is a directory"), and nothing changed.
bool ReplaceFile(const std::filesystem::path& target, std::string_view bytes, std::string& error);

}  // namespace sorvela
