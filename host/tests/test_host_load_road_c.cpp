// The external road's load as a program without a user calls it, through the
// host against the peer on its SQLite store: the login data handed to the
// external API, which logs in (batch mode), then "api LoadStructure" on a structure
// document in the exchange folder. The bike loads as the query dialog's load
// brings it: the same product tree, every file downloaded and recorded, the
// structure request carrying the document, a clean state; the root's file
// name comes back. Then the failures that matter: no login, a document the
// server refuses, a name that is not a single path component.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "KDNHostTestSupport.h"
#include "KDNTestSupport.h"

namespace {

using kdn_host_test::ActionOf;
using kdn_host_test::LinesStartingWith;

const char* const kStructureFile = "KdnToCatia.xml";
const char* const kBikeDocument = "<structure key=\"DEMO-P100\" mode=\"AsSaved\"/>";

class HostLoadRoadC : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(m_Store.SeedWithPassword(kdn_host_test::DemoStore::DemoFixture()));
    m_PasswordFile = m_Store.PasswordFile();
  }
  // The structure document in the store's exchange folder.
  void WriteDocument(const std::string& iText, const std::string& iName = kStructureFile) const {
    kdn_test::WriteFile(m_Store.Root() + "/xmap/" + iName, iText);
  }
  // The login data handed to the external API, which logs in and reads the
  // session's settings: batch mode from here on.
  std::vector<std::string> LoggedInForTheApi() const {
    return {"api SetLoginData demo file:" + m_PasswordFile + " DemoDB \"\" false"};
  }
  kdn_host_test::ProgramRun RunHost(const std::vector<std::string>& iLines) {
    m_Env.Set("KDN_HOST_TEST_PASSWORD", "demo-Passw0rd");
    return m_Store.RunHost(iLines);
  }
  kdn_host_test::DemoStore m_Store;
  std::string m_PasswordFile;
  kdn_test::EnvGuard m_Env;
};

// Road C: the bike's tree as road A opens it, the structure request with the
// document inside "pdmStructure", one download run, every file recorded, the
// root's file name and no message handed back, a clean state.
TEST_F(HostLoadRoadC, TheApisLoadBringsTheTreeOfTheQueryDialogsLoad) {
  // Road A on a store of its own: the tree to compare with.
  kdn_host_test::DemoStore RoadA;
  ASSERT_TRUE(RoadA.SeedWithPassword(kdn_host_test::DemoStore::DemoFixture()));
  std::vector<std::string> RoadALines =
      kdn_host_test::DemoObjectFound(RoadA.PasswordFile(), "CAD Product", "BIKE-100");
  RoadALines.insert(RoadALines.end(),
                    {"dialog KDNQueryDialog menu \"OuterResultFrame/CAD Product/AttributeList\" 0 LoadStructure",
                     "dump product"});
  const kdn_host_test::ProgramRun RunA = RoadA.RunHost(RoadALines);
  ASSERT_EQ(RunA.iExitCode, 0) << RunA.output;
  const std::vector<std::string> TreeA = ActionOf(RunA.output, "dump product");
  ASSERT_EQ(TreeA.size(), 18u) << RunA.output;

  WriteDocument(kBikeDocument);
  std::vector<std::string> Lines = LoggedInForTheApi();
  Lines.insert(Lines.end(), {std::string("api LoadStructure ") + kStructureFile, "dump product Bike.CATProduct",
                             "dump registry", "dump state"});
  const kdn_host_test::ProgramRun Run = RunHost(Lines);
  ASSERT_EQ(Run.iExitCode, 0) << Run.output;
  EXPECT_EQ(LinesStartingWith(Run.output, {"= ok: LoadStructure"}),
            std::vector<std::string>{"= ok: LoadStructure: S_OK (root file Bike.CATProduct, 0 messages)"})
      << Run.output;
  // The same tree (batch mode opens it without a window).
  const std::vector<std::string> TreeC = ActionOf(Run.output, "dump product Bike.CATProduct");
  ASSERT_EQ(TreeC.size(), TreeA.size()) << Run.output;
  EXPECT_EQ(std::vector<std::string>(TreeC.begin() + 1, TreeC.end()),
            std::vector<std::string>(TreeA.begin() + 1, TreeA.end()))
      << Run.output;
  // The structure comes whole with its request: the load asks for no
  // expansion of its own.
  EXPECT_EQ(m_Store.RunsAfter("no mark"), (std::vector<std::string>{"soap Login", "soap GetPdmSessionInformation",
                                                 "soap GetPdmStructureForToCatia", "file download"}));
  // The request carries the document as it lies in the exchange folder.
  const std::string Requests = m_Store.Admin({"journal"}).output;
  EXPECT_NE(Requests.find(std::string("<pdmStructure>") + kBikeDocument + "</pdmStructure>"), std::string::npos)
      << Requests;
  const std::vector<std::string> Files = {"Bike.CATProduct", "Blade.CATPart", "ForkAssy.CATProduct",
                                          "FrameAssy.CATProduct", "Hub.CATPart", "Lug.CATPart", "Rim.CATPart",
                                          "Saddle.CATPart", "Tube.CATPart", "WheelAssy.CATProduct"};
  EXPECT_EQ(kdn_host_test::StoreCatiaFiles(m_Store), Files);
  const std::string Record = kdn_host_test::ReadBytes(m_Store.Root() + "/xmap/KDNDownloadedFiles.xml");
  for (const std::string& Name : Files) EXPECT_NE(Record.find("\"" + Name + "\""), std::string::npos) << Name;
  const std::vector<std::string> Links = LinesStartingWith(Run.output, {"  registry LinksSetForPartNumber: "});
  ASSERT_EQ(Links.size(), 1u) << Run.output;
  EXPECT_EQ(Links[0].rfind("  registry LinksSetForPartNumber: BIKE-100 -> [DEMO-P100, ", 0), 0u) << Links[0];
  EXPECT_EQ(ActionOf(Run.output, "dump state").back(), "= ok: clean state") << Run.output;
}

// A structure document that asks for the model links as well: the server
// answers with the tube's link to the frame skeleton, which no tree of the
// load shows. The skeleton's file comes with the load's one download all the
// same (the load takes every CATIA file of the answer's relations along),
// while the product tree stays the bike's.
TEST_F(HostLoadRoadC, TheFilesOfEveryRelationInTheAnswerAreDownloadedWithTheLoad) {
  WriteDocument("<structure key=\"DEMO-P100\" mode=\"AsSaved\" relation=\"CAD Structure|CAD Link\"/>");
  std::vector<std::string> Lines = LoggedInForTheApi();
  Lines.insert(Lines.end(), {std::string("api LoadStructure ") + kStructureFile, "dump product Bike.CATProduct",
                             "dump state"});
  const kdn_host_test::ProgramRun Run = RunHost(Lines);
  ASSERT_EQ(Run.iExitCode, 0) << Run.output;
  EXPECT_EQ(LinesStartingWith(Run.output, {"= ok: LoadStructure"}),
            std::vector<std::string>{"= ok: LoadStructure: S_OK (root file Bike.CATProduct, 0 messages)"})
      << Run.output;
  EXPECT_EQ(ActionOf(Run.output, "dump product Bike.CATProduct").back(),
            "= ok: 16 products in the tree of Bike.CATProduct")
      << Run.output;
  EXPECT_EQ(m_Store.RunsAfter("no mark"), (std::vector<std::string>{"soap Login", "soap GetPdmSessionInformation",
                                                 "soap GetPdmStructureForToCatia", "file download"}));
  const std::vector<std::string> Files = {"Bike.CATProduct", "Blade.CATPart", "ForkAssy.CATProduct",
                                          "FrameAssy.CATProduct", "Hub.CATPart", "Lug.CATPart", "Rim.CATPart",
                                          "Saddle.CATPart", "Skeleton.CATPart", "Tube.CATPart",
                                          "WheelAssy.CATProduct"};
  EXPECT_EQ(kdn_host_test::StoreCatiaFiles(m_Store), Files);
  EXPECT_EQ(ActionOf(Run.output, "dump state").back(), "= ok: clean state") << Run.output;
}

// The failures: each fails the action with its messages, sends nothing it
// should not, opens nothing and leaves a clean state. A root file CATIA
// cannot read is told in the words an interactive session shows: the files
// came, the document did not open.
TEST_F(HostLoadRoadC, WhatTheLoadRefusesLeavesNothingBehind) {
  struct Row {
    const char* what;
    std::vector<std::string> login;  // the lines before the load
    std::string document;            // written under the name loaded, "" for none
    std::string name;                // what the load is given
    std::string message;             // a message handed back
    std::vector<std::string> runs;   // the peer's runs
    bool bDamagedRoot = false;       // the bike's file in the vault is no CATIA document
  } Rows[] = {
      {"no login", {}, kBikeDocument, kStructureFile, "  message: Please log in before you send data to CATIA.", {}},
      {"a document the server refuses",
       LoggedInForTheApi(),
       "<structure key=\"DEMO-NONE\"/>",
       kStructureFile,
       "  message: Error from the PDM server: The object DEMO-NONE does not exist.",
       {"soap Login", "soap GetPdmSessionInformation", "soap GetPdmStructureForToCatia"}},
      {"a name with a folder",
       LoggedInForTheApi(),
       kBikeDocument,
       std::string("../xmap/") + kStructureFile,
       std::string("  message: The structure document \"../xmap/") + kStructureFile +
           "\" is refused: name it as a file of the exchange folder, without a folder. Nothing was sent to the PDM "
           "server.",
       {"soap Login", "soap GetPdmSessionInformation"}},
      {"a root file CATIA cannot read",
       LoggedInForTheApi(),
       kBikeDocument,
       kStructureFile,
       "  message: The file \"Bike.CATProduct\" cannot be opened.",
       {"soap Login", "soap GetPdmSessionInformation", "soap GetPdmStructureForToCatia", "file download"},
       true},
  };
  for (const Row& r : Rows) {
    SCOPED_TRACE(r.what);
    kdn_host_test::DemoStore Store;
    std::string Fixture = kdn_host_test::DemoStore::DemoFixture();
    if (r.bDamagedRoot)
      ASSERT_TRUE(kdn_host_test::DemoStore::ReplaceFile(Fixture, "Bike.CATProduct", "no CATIA document\n"));
    ASSERT_TRUE(Store.SeedWithPassword(Fixture));
    kdn_test::WriteFile(Store.Root() + "/xmap/" + kStructureFile, r.document);
    std::vector<std::string> Lines = r.login;
    if (r.login.empty()) Lines.push_back("api SetWorkingDirectory " + Store.Root() + "/xmap");
    Lines.push_back("api LoadStructure " + r.name);
    m_Env.Set("KDN_HOST_TEST_PASSWORD", "demo-Passw0rd");
    const std::string PasswordFile = Store.PasswordFile();
    for (std::string& Line : Lines)
      if (Line.rfind("api SetLoginData", 0) == 0) Line = "api SetLoginData demo file:" + PasswordFile + " DemoDB \"\" false";
    const kdn_host_test::ProgramRun Run = Store.RunHost(Lines);
    EXPECT_NE(Run.iExitCode, 0) << Run.output;
    EXPECT_EQ(LinesStartingWith(Run.output, {"= FAILED: LoadStructure"}).size(), 1u) << Run.output;
    EXPECT_FALSE(LinesStartingWith(Run.output, {r.message}).empty()) << Run.output;
    EXPECT_EQ(Store.RunsAfter("no mark"), r.runs) << Run.output;
    EXPECT_EQ(Run.output.find("Internal error"), std::string::npos) << Run.output;
    EXPECT_EQ(kdn_host_test::StoreCatiaFiles(Store).size(), r.bDamagedRoot ? 10u : 0u);
  }
}

}  // namespace

namespace {

// The same road in the BOM store: the root part's bill of materials and the
// parts' documents come with the structure request, the part opens as the
// query dialog's load opens it, and the root's file name comes back: its main
// document's, or for a part without any CATIA document the name the load
// gives the document it makes for it, the part number with the document type
// of the part class's main CATIA file.
TEST(HostLoadRoadCBom, ThePartsStructureLoadsAndTheRootsDocumentComesBack) {
  struct Row {
    const char* key;
    const char* root;     // the root file named back
    const char* tree;     // the last line of its tree's dump
  } Rows[] = {
      {"BOM-A100", "Robot.CATProduct", "= ok: 8 products in the tree of Robot.CATProduct"},
      {"BOM-K122", "WASHER-122.CATPart", "= ok: 1 product in the tree of WASHER-122.CATPart"},
  };
  for (const Row& r : Rows) {
    SCOPED_TRACE(r.key);
    kdn_test::EnvGuard Env;
    kdn_host_test::BomStore Store;
    ASSERT_TRUE(Store.SeedBom());
    kdn_test::WriteFile(Store.Root() + "/xmap/KdnToCatia.xml", std::string("<structure key=\"") + r.key + "\"/>");
    Env.Set("KDN_HOST_TEST_PASSWORD", "demo-Passw0rd");
    const kdn_host_test::ProgramRun Run = Store.RunHost(
        {"set CATUserSettingPath " + Store.Settings(),
         "api SetLoginData demo file:" + Store.PasswordFile() + " DemoDB \"\" false",
         "api LoadStructure KdnToCatia.xml", std::string("dump product ") + r.root, "dump state"});
    ASSERT_EQ(Run.iExitCode, 0) << Run.output;
    EXPECT_EQ(LinesStartingWith(Run.output, {"= ok: LoadStructure"}),
              std::vector<std::string>{std::string("= ok: LoadStructure: S_OK (root file ") + r.root +
                                       ", 0 messages)"})
        << Run.output;
    const std::vector<std::string> Tree = ActionOf(Run.output, std::string("dump product ") + r.root);
    ASSERT_FALSE(Tree.empty()) << Run.output;
    EXPECT_EQ(Tree.back(), r.tree) << Run.output;
    // In the robot every part under its BOM relation, the washer as the
    // document the load made for it.
    if (std::string(r.key) == "BOM-A100")
      EXPECT_NE(Run.output.find("\n      Washer.1 -> WASHER-122 (WASHER-122.CATPart) @(1 0 0 0 1 0 0 0 1 100 0 10) "
                                "read-only rel=BOM-B123\n"),
                std::string::npos)
          << Run.output;
    EXPECT_EQ(ActionOf(Run.output, "dump state").back(), "= ok: clean state") << Run.output;
    const std::vector<std::string> Runs = Store.RunsAfter("no mark");
    EXPECT_EQ(std::count_if(Runs.begin(), Runs.end(),
                            [](const std::string& s) { return s.find("GetPdmStructureForToCatia") != std::string::npos; }),
              1);
  }
}

}  // namespace
