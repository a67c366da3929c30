// sorvela-cli export: the map and the route diagram as pictures, the network as DOT and GraphML,
// each read back by a program that knows the format.
#include <graphviz/cgraph.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "cli_fixture.h"

namespace sorvela {
namespace {

using testing::CliRun;
using testing::RunCliWith;
using testing::SampleDir;
using testing::TempDir;

// Runs the export command on the sample data and judges the result by what readers of each format
// make of it. Export puts the data directory and the command name in front of a case's arguments,
// and the captured output then goes to xmllint for SVG and GraphML, to a signature comparison for
// PNG, or to Graphviz for DOT. Exit status and error text are checked beside the document, and one
// table holds the requests that must fail. The test of control characters builds its own data set,
// so it calls RunCliWith itself.
CliRun Export(std::vector<std::string> args) {
  args.insert(args.begin(), {"--dir", SampleDir(), "export"});
  return RunCliWith(args);
}

// Whether xmllint reads `text` as well-formed XML.
bool IsXml(const TempDir& dir, const std::string& text) {
  // The text has to be in a file for xmllint, and the quotes in the command keep a path with
  // spaces in one piece. If xmllint is not installed the shell returns a non-zero status, so the
  // tests fail instead of passing unchecked.
  const std::string path = dir.WriteBytes("read.xml", text).string();
  return std::system(("xmllint --noout '" + path + "' 2>/dev/null").c_str()) == 0;
}

TEST(Export, PicturesOfTheMapAndTheRouteAreSvgAndPng) {
  TempDir dir;
  struct Case {
    std::vector<std::string> args;
    bool svg;
    const char* title;
  };
  const Case cases[] = {
      {{"map", "--format", "svg"}, true, "<title>路線図</title>"},
      {{"map", "--format", "svg", "--route", "8:7", "5:10"}, true, "<title>路線図</title>"},
      {{"map", "--format", "png"}, false, ""},
      {{"route", "1:9", "5:10", "--format", "svg"}, true, "<title>経路図</title>"},
      {{"route", "1:9", "5:10", "--format", "png", "--kind", "fewest-transfers"}, false, ""},
      {{"map", "--format", "svg", "--operator", "汐風電鉄"}, true, "<title>路線図</title>"},
      {{"map", "--format", "svg", "--layout", "schematic", "--route", "8:7", "5:10"},
       true,
       "<title>路線図</title>"},
      {{"map", "--format", "png", "--layout", "schematic", "--operator", "汐風電鉄"}, false, ""},
      {{"map", "--format", "png", "--layout", "force"}, false, ""},
  };
  for (const Case& c : cases) {
    const CliRun run = Export(c.args);
    SCOPED_TRACE(c.args[0] + " " + c.args[2]);
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.err, "");
    if (c.svg) {
      EXPECT_TRUE(IsXml(dir, run.out));
      EXPECT_NE(run.out.find(c.title), std::string::npos);
    } else {
      EXPECT_EQ(run.out.substr(0, 8), "\x89PNG\r\n\x1A\n");
    }
  }
  // The route drawn over the map is one path more.
  EXPECT_GT(Export(cases[1].args).out.size(), Export(cases[0].args).out.size());
}

TEST(Export, GraphMlHasEveryStationAndLine) {
  TempDir dir;
  const CliRun run = Export({"map", "--format", "graphml"});
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_TRUE(IsXml(dir, run.out));
  const CliRun lines = RunCliWith({"--dir", SampleDir(), "--json", "lines"});
  // Every station node of every line: "lines" lists 15, the sample has 163 stations on them.
  int nodes = 0;
  // The search resumes one character after the last hit, so no node is counted twice. The prefix
  // keeps the count to ids that begin with s.
  for (std::size_t at = run.out.find("<node id=\"s"); at != std::string::npos;
       at = run.out.find("<node id=\"s", at + 1)) {
    ++nodes;
  }
  EXPECT_EQ(nodes, 163);
  for (const char* line : {"北辰旅客鉄道 瑞波環状線", "瑞波市交通局 銀杏線", "汐風電鉄 岬線"}) {
    // Matching the whole element, closing tag included, keeps a longer name from passing for the
    // line. Operator and line are joined by one space here, while the text listings use two.
    EXPECT_NE(run.out.find(std::string("<data key=\"line\">") + line + "</data>"),
              std::string::npos)
        << line;
  }
  EXPECT_NE(lines.out.find("岬線"), std::string::npos);
}

TEST(Export, DotIsReadBackByGraphviz) {
  const CliRun run = Export({"map", "--format", "dot", "--out", "-"});
  ASSERT_EQ(run.status, 0) << run.err;
  Agraph_t* read = agmemread(run.out.c_str());
  ASSERT_NE(read, nullptr);
  // DOT creates a node for any name an edge mentions, so an edge to an undeclared id would also
  // raise this count above 185.
  EXPECT_EQ(agnnodes(read), 163 + 22);  // stations and landmarks
  agclose(read);
}

// Both layouts put every station of the graph formats where the map draws it.
TEST(Export, GraphsCarryTheMapsPositions) {
  for (const char* layout : {"schematic", "force"}) {
    SCOPED_TRACE(layout);
    const CliRun dot = Export({"map", "--format", "dot", "--layout", layout});
    ASSERT_EQ(dot.status, 0) << dot.err;
    Agraph_t* read = agmemread(dot.out.c_str());
    ASSERT_NE(read, nullptr);
    int placed = 0;
    for (Agnode_t* node = agfstnode(read); node != nullptr; node = agnxtnode(read, node)) {
      const char* pos = agget(node, const_cast<char*>("pos"));  // NOLINT: Graphviz's signature
      placed += pos != nullptr && pos[0] != '\0' ? 1 : 0;
    }
    EXPECT_EQ(placed, agnnodes(read));
    agclose(read);
    const CliRun graphMl = Export({"map", "--format", "graphml", "--layout", layout});
    ASSERT_EQ(graphMl.status, 0) << graphMl.err;
    std::size_t xs = 0;
    for (std::size_t at = graphMl.out.find("<data key=\"x\">"); at != std::string::npos;
         at = graphMl.out.find("<data key=\"x\">", at + 1)) {
      ++xs;
    }
    EXPECT_EQ(xs, 163U + 22U);
  }
}

// With --json the picture goes to its file and standard output says how schematic it is.
TEST(Export, JsonReportsTheDrawingsQuality) {
  TempDir dir;
  const std::string file = (dir.path() / "map.svg").string();
  struct Case {
    const char* layout;
    bool allOctilinear;
  };
  for (const Case c : {Case{"schematic", true}, Case{"force", false}}) {
    SCOPED_TRACE(c.layout);
    const CliRun run = RunCliWith({"--dir", SampleDir(), "--json", "export", "map", "--format",
                                   "svg", "--layout", c.layout, "--out", file});
    ASSERT_EQ(run.status, 0) << run.err;
    const nlohmann::json report = nlohmann::json::parse(run.out);
    EXPECT_EQ(report["layout"], c.layout);
    const nlohmann::json& quality = report["quality"];
    EXPECT_GT(quality["segments"].get<int>(), 0);
    EXPECT_EQ(quality["octilinearShare"].get<double>() == 1.0, c.allOctilinear);
    EXPECT_GT(quality["stretches"].get<int>(), 0);
    for (const char* key : {"bends", "bendsPerStretch", "strokeCrossings", "labelOverlaps",
                            "distanceSpread", "sharedSpots"}) {
      EXPECT_TRUE(quality.contains(key)) << key;
    }
    std::ifstream in(file);
    EXPECT_TRUE(IsXml(dir, std::string(std::istreambuf_iterator<char>(in), {})));
  }
  // The schematic map names its stations clear of each other on the sample.
  const CliRun schematic = RunCliWith(
      {"--dir", SampleDir(), "--json", "export", "map", "--format", "png", "--out", file});
  EXPECT_EQ(nlohmann::json::parse(schematic.out)["quality"]["labelOverlaps"], 0);
  // Standard output cannot carry both.
  const CliRun both =
      RunCliWith({"--dir", SampleDir(), "--json", "export", "map", "--format", "svg"});
  EXPECT_EQ(both.status, 2);
  EXPECT_NE(both.err.find("--json reports on standard output"), std::string::npos) << both.err;
  EXPECT_EQ(both.out, "");
}

TEST(Export, WritesToTheFileNamedAndTellsWhatFails) {
  TempDir dir;
  const std::string file = (dir.path() / "route.svg").string();
  const CliRun written = Export({"route", "1:9", "5:10", "--format", "svg", "--out", file});
  EXPECT_EQ(written.status, 0) << written.err;
  EXPECT_EQ(written.out, "");
  std::ifstream in(file);
  EXPECT_TRUE(IsXml(dir, std::string(std::istreambuf_iterator<char>(in), {})));

  struct Failing {
    std::vector<std::string> args;
    int status;
    std::string says;
  };
  const Failing failing[] = {
      {{"route", "1:9", "5:10", "--format", "dot"}, 2, "--format: svg or png, not dot"},
      {{"map", "--format", "jpeg"}, 2, "--format: svg, png, dot or graphml, not jpeg"},
      {{"map", "--format", "svg", "--layout", "metro"},
       2,
       "--layout: schematic or force, not metro"},
      {{"route", "1:9", "1:9", "--format", "svg"}, 1, "no route found"},
      {{"route", "1:9", "5:10", "--format", "svg", "--detail", "3"}, 1, "there is no route 3"},
      {{"route", "白", "5:10", "--format", "svg"}, 2, "FROM: \"白\" names"},
      {{"map", "--format", "svg", "--route", "1:9"}, 2, "--route"},
      {{"map", "--format", "svg", "--operator", "無い鉄道"}, 2, "no operator is named 無い鉄道"},
      {{"route", "1:9", "5:10", "--format", "png", "--out", "/nonexistent/dir/x.png"},
       2,
       "cannot write /nonexistent/dir/x.png: No such file or directory"},
      {{"map", "--format", "dot", "--out", dir.path().string()},
       2,
       "cannot write " + dir.path().string() + ": Is a directory"},
      {{}, 2, "export"},
  };
  for (const Failing& f : failing) {
    const CliRun run = Export(f.args);
    EXPECT_EQ(run.status, f.status) << run.err;
    EXPECT_NE(run.err.find(f.says), std::string::npos) << run.err;
  }
}

std::string Content(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// The export of the map's DOT (26 KB of the sample) over `file` in a child, with the limit on a
// file's size the child is given (none for 0); its exit status, and its standard error in `err`.
int ExportInChild(const std::filesystem::path& file, rlim_t sizeLimit, std::string& err) {
  int pipe[2];
  if (::pipe(pipe) != 0) {
    return -1;
  }
  const pid_t child = ::fork();
  if (child == 0) {
    ::close(pipe[0]);
    if (sizeLimit != 0) {
      ::signal(SIGXFSZ, SIG_IGN);  // so that a write past the limit fails with EFBIG instead
      const rlimit limit{sizeLimit, sizeLimit};
      ::setrlimit(RLIMIT_FSIZE, &limit);
    }
    const CliRun run = Export({"map", "--format", "dot", "--out", file.string()});
    const bool told =
        ::write(pipe[1], run.err.data(), run.err.size()) == static_cast<ssize_t>(run.err.size());
    ::_exit(told ? run.status : 99);
  }
  ::close(pipe[1]);
  char buffer[4096];
  for (ssize_t got; (got = ::read(pipe[0], buffer, sizeof buffer)) > 0;) {
    err.append(buffer, static_cast<std::size_t>(got));
  }
  ::close(pipe[0]);
  int wait = 0;
  ::waitpid(child, &wait, 0);
  return WIFEXITED(wait) ? WEXITSTATUS(wait) : -1;
}

// Regression: a write that failed midway (an 8 KB file system full) left a cut file where a
// whole one had been. The old file now stays whole, nothing is left beside it, and the reason
// is told.
TEST(Export, AFailedWriteLeavesTheOldFileWhole) {
  struct Case {
    const char* name;
    bool smallFileSystem;  // else a limit on the file's size
    const char* says;
  };
  const Case cases[] = {
      {"a full disk", true, "No space left on device"},
      {"a file-size limit", false, "File too large"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir dir;
    const std::filesystem::path folder = dir.path() / "out";
    std::filesystem::create_directory(folder);
    if (c.smallFileSystem && ::mount("tmpfs", folder.c_str(), "tmpfs", 0, "size=8k") != 0) {
      std::cout << "no tmpfs could be mounted here; " << c.name << " is not tried\n";
      continue;
    }
    const std::filesystem::path file = folder / "map.dot";
    const std::string old = "digraph old {}\n";
    dir.WriteBytes("out/map.dot", old);
    std::string err;
    EXPECT_EQ(ExportInChild(file, c.smallFileSystem ? 0 : 4096, err), 2);
    EXPECT_NE(err.find("cannot write " + file.string() + ": " + c.says), std::string::npos) << err;
    EXPECT_TRUE(Content(file) == old) << "left " << Content(file).size() << " bytes";
    std::size_t entries = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(folder)) {
      ++entries;
    }
    EXPECT_EQ(entries, 1U) << "a part was left beside the file";
    if (c.smallFileSystem) {
      EXPECT_EQ(::umount2(folder.c_str(), MNT_DETACH), 0) << "the small disk is still mounted";
    }
  }
}

// A file replaced keeps its mode; a device is written to, never replaced.
TEST(Export, ReplacesAFileInItsModeAndWritesThroughADevice) {
  TempDir dir;
  const std::filesystem::path file = dir.WriteBytes("map.dot", "old");
  std::filesystem::permissions(file, std::filesystem::perms::owner_read |
                                         std::filesystem::perms::owner_write |
                                         std::filesystem::perms::group_read);
  std::string err;
  ASSERT_EQ(ExportInChild(file, 0, err), 0) << err;
  EXPECT_TRUE(Content(file).starts_with("graph")) << Content(file).substr(0, 20);
  EXPECT_EQ(std::filesystem::status(file).permissions() & std::filesystem::perms::all,
            std::filesystem::perms::owner_read | std::filesystem::perms::owner_write |
                std::filesystem::perms::group_read);

  ASSERT_EQ(ExportInChild("/dev/null", 0, err), 0) << err;
  struct stat status {};
  ASSERT_EQ(::stat("/dev/null", &status), 0);
  EXPECT_TRUE(S_ISCHR(status.st_mode)) << "/dev/null was replaced";
}

// Regression: a control character in a name (0x1A here, which code page 932 passes through) went
// into the SVG as it was, and no XML reader would read the file.
TEST(Export, NamesWithControlCharactersStillMakeXml) {
  // The data set and the file xmllint reads stay in separate directories.
  TempDir set;
  // The names also hold markup characters and quotes, which need escaping in XML. The literal is
  // split after the second \x1a because the B that follows is a hexadecimal digit and would be
  // taken into the escape.
  set.WriteBytes("NUVA.EKI",
                 "\x93\x8c,\x90\xfc\x1a<&>\",A\x1a"
                 "B,C&D,\"E<F\",/\r\n");
  set.WriteBytes("NUVA.CHG", "");
  set.WriteBytes("NUVA.LND", "");
  TempDir dir;
  for (const std::vector<std::string>& args :
       {std::vector<std::string>{"map", "--format", "svg"},
        std::vector<std::string>{"map", "--format", "graphml"},
        std::vector<std::string>{"route", "1:1", "1:3", "--format", "svg"}}) {
    std::vector<std::string> line = {"--dir", set.path().string(), "export"};
    line.insert(line.end(), args.begin(), args.end());
    const CliRun run = RunCliWith(line);
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_TRUE(IsXml(dir, run.out)) << args[0] << " " << args[2];
  }
}

}  // namespace
}  // namespace sorvela
