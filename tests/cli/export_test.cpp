// sorvela-cli export: the map and the route diagram as pictures, the network as DOT and GraphML,
// each read back by a program that knows the format.
#include <graphviz/cgraph.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "cli_fixture.h"

namespace sorvela {
namespace {

using testing::CliRun;
using testing::RunCliWith;
using testing::SampleDir;
using testing::TempDir;

CliRun Export(std::vector<std::string> args) {
  args.insert(args.begin(), {"--dir", SampleDir(), "export"});
  return RunCliWith(args);
}

// Whether xmllint reads `text` as well-formed XML.
bool IsXml(const TempDir& dir, const std::string& text) {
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
  for (std::size_t at = run.out.find("<node id=\"s"); at != std::string::npos;
       at = run.out.find("<node id=\"s", at + 1)) {
    ++nodes;
  }
  EXPECT_EQ(nodes, 163);
  for (const char* line : {"北辰旅客鉄道 瑞波環状線", "瑞波市交通局 銀杏線", "汐風電鉄 岬線"}) {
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
  EXPECT_EQ(agnnodes(read), 163 + 22);  // stations and landmarks
  agclose(read);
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
    const char* says;
  };
  const Failing failing[] = {
      {{"route", "1:9", "5:10", "--format", "dot"}, 2, "--format: svg or png, not dot"},
      {{"map", "--format", "jpeg"}, 2, "--format: svg, png, dot or graphml, not jpeg"},
      {{"map", "--format", "svg", "--layout", "metro"},
       2,
       "--layout: force or schematic, not metro"},
      {{"route", "1:9", "1:9", "--format", "svg"}, 1, "no route found"},
      {{"route", "1:9", "5:10", "--format", "svg", "--detail", "3"}, 1, "there is no route 3"},
      {{"route", "白", "5:10", "--format", "svg"}, 2, "FROM: \"白\" names"},
      {{"map", "--format", "svg", "--route", "1:9"}, 2, "--route"},
      {{"map", "--format", "svg", "--operator", "無い鉄道"}, 2, "no operator is named 無い鉄道"},
      {{"route", "1:9", "5:10", "--format", "png", "--out", "/nonexistent/dir/x.png"},
       2,
       "cannot write /nonexistent/dir/x.png"},
      {{}, 2, "export"},
  };
  for (const Failing& f : failing) {
    const CliRun run = Export(f.args);
    EXPECT_EQ(run.status, f.status) << run.err;
    EXPECT_NE(run.err.find(f.says), std::string::npos) << run.err;
  }
}

// Regression: a control character in a name (0x1A here, which code page 932 passes through) went
// into the SVG as it was, and no XML reader would read the file.
TEST(Export, NamesWithControlCharactersStillMakeXml) {
  TempDir set;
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
