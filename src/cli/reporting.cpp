// Standard error of sorvela-cli: every line begins with the program's name.
#include "cli/reporting.h"

#include "cli/cli_texts.h"
#include "cli/commands.h"

namespace sorvela {
namespace {

// The length of the well-formed UTF-8 character at the start of `text` of two bytes or more,
// 0 when none begins there.
std::size_t MultibyteLength(std::string_view text) {
  const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[k]); };
  const unsigned char lead = byte(0);
  const std::size_t length = lead >= 0xC2 && lead <= 0xDF   ? 2
                             : lead >= 0xE0 && lead <= 0xEF ? 3
                             : lead >= 0xF0 && lead <= 0xF4 ? 4
                                                            : 0;
  if (length == 0 || text.size() < length) {
    return 0;
  }
  for (std::size_t k = 1; k < length; ++k) {
    if ((byte(k) & 0xC0) != 0x80) {
      return 0;
    }
  }
  // No overlong form, no surrogate, nothing above U+10FFFF.
  const unsigned char second = byte(1);
  if ((lead == 0xE0 && second < 0xA0) || (lead == 0xED && second > 0x9F) ||
      (lead == 0xF0 && second < 0x90) || (lead == 0xF4 && second > 0x8F)) {
    return 0;
  }
  return length;
}

void AppendEscaped(std::string& out, unsigned code) {
  constexpr char kDigits[] = "0123456789ABCDEF";
  out += "\\x";
  out += kDigits[code >> 4];
  out += kDigits[code & 0xF];
}

}  // namespace

std::string TerminalSafe(std::string_view text) {
  std::string safe;
  safe.reserve(text.size());
  for (std::size_t at = 0; at < text.size();) {
    const auto lead = static_cast<unsigned char>(text[at]);
    if (lead < 0x80) {
      if ((lead < 0x20 && lead != '\t' && lead != '\n') || lead == 0x7F) {
        AppendEscaped(safe, lead);
      } else {
        safe += static_cast<char>(lead);
      }
      ++at;
      continue;
    }
    const std::size_t length = MultibyteLength(text.substr(at));
    if (length == 0) {
      AppendEscaped(safe, lead);
      ++at;
    } else if (length == 2 && lead == 0xC2 && static_cast<unsigned char>(text[at + 1]) < 0xA0) {
      AppendEscaped(safe, static_cast<unsigned char>(text[at + 1]));  // C1: U+0080..U+009F
      at += 2;
    } else {
      safe.append(text.substr(at, length));
      at += length;
    }
  }
  return safe;
}

int Fail(std::ostream& err, std::string_view message, int status) {
  err << kProgramName << ": " << TerminalSafe(message) << '\n';
  return status;
}

int UsageError(std::ostream& err, std::string_view message) {
  return Fail(err, message, kExitUsage);
}

void Warn(std::ostream& err, std::string_view message) {
  err << kProgramName << ": warning: " << TerminalSafe(message) << '\n';
}

std::string SeeHelp(std::string_view command) {
  // With an empty command the second space is dropped too, which leaves a single space before
  // --help.
  return " (see " + std::string(kProgramName) + " " + std::string(command) +
         (command.empty() ? "" : " ") + "--help)";
}

void ListCandidates(std::ostream& err, const std::vector<std::string>& candidates,
                    std::size_t count) {
  for (const std::string& candidate : candidates) {
    err << "  " << TerminalSafe(candidate) << '\n';
  }
  if (count > candidates.size()) {
    err << "  ... and " << count - candidates.size() << " more\n";
  }
}

OverflowReporter OverflowToStderr(std::ostream& err) {
  // The stream is captured by reference, so it must outlive the returned reporter.
  return [&err](int16_t code) {
    err << kProgramName << ": overflow code " << code << ":" << OverflowText(code) << '\n';
  };
}

}  // namespace sorvela
