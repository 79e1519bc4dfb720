// Placeholder files and the download of their native files: what a
// placeholder looks like and how it is registered, what it may never
// replace, and one download request for all placeholders of a list, each file
// stamped afterwards.

#include <sys/stat.h>

#include <string>
#include <vector>

#include "CATListOfCATUnicodeString.h"
#include "CATMetaClass.h"
#include "KDNBaseUtilsTestComm.h"
#include "KDNFakePdmNodeCont.h"
#include "KDNFileUtil.h"
#include "KDNFileUtilExMapTestSupport.h"
#include "KDNFileUtilPdmTestNode.h"
#include "KDNPdmSessionUtil.h"
#include "KDNPdmSessionUtil.h"
#include "KDNGlobVarsUtil.h"
#include "KDNPlaceholderFileManager.h"
#include "KDNTestSupport.h"

namespace fileutil_placeholder_tests {

using namespace kdn_exmap_test;
using kdn_test::kAssertionFailed;
using kdn_test::Outcome;

const char* const kPdmDate = "2024-01-15T10:30:00";

std::map<std::string, KDNIPdmObjNode_var> s_Nodes;

class PlaceholderTest : public ExMapTest {
 protected:
  void SetUp() override {
    ExMapTest::SetUp();
    g_PlaceholderFileManager = new KDNPlaceholderFileManager();
    CommUtilTestComm::Reset();
  }
  void TearDown() override {
    CommUtilTestComm::Reset();
    s_Nodes.clear();
    KDNFakePdmNodeCont::Clear();
    delete g_PlaceholderFileManager;
    g_PlaceholderFileManager = nullptr;
    ExMapTest::TearDown();
  }
  CATUnicodeString Path(const std::string& sName) const { return ExMapFile(sName).string().c_str(); }
  std::string Make(const std::string& sName, const char* iCadKey = "cad", const char* iItemKey = "item") {
    return Outcome(KDNFileUtil::MakePlaceholderFile(Path(sName), iCadKey, iItemKey, kPdmDate));
  }
  std::string Request(const std::string& sName) {
    CATUnicodeString usRequest;
    if (!g_PlaceholderFileManager->IsPlaceholderFile(Path(sName), &usRequest)) return "<none>";
    return usRequest.ConvertToStdString();
  }
};

// A placeholder is an empty file stamped with the PDM time; the registry
// answers its download request; made again, it keeps only the second one.
TEST_F(PlaceholderTest, APlaceholderIsEmptyStampedAndRegistered) {
  EXPECT_EQ("ok", Make("Bracket.CATPart"));
  EXPECT_EQ(0u, fs::file_size(ExMapFile("Bracket.CATPart")));
  long long Stamped = 0;
  ASSERT_EQ(S_OK, KDNFileUtil::GetModTimestampFromFile(Path("Bracket.CATPart"), &Stamped));
  EXPECT_EQ(Utc(2024, 1, 15, 10, 30), Stamped);
  EXPECT_EQ("cad|item|" + ExMapFile("Bracket.CATPart").string(), Request("Bracket.CATPart"));

  EXPECT_EQ("ok", Make("Bracket.CATPart", "cad2", "item2"));
  EXPECT_EQ(1, g_PlaceholderFileManager->GetPlaceholderCount());
  EXPECT_EQ("cad2|item2|" + ExMapFile("Bracket.CATPart").string(), Request("Bracket.CATPart"));
}

// A placeholder never replaces a file the user changed or made, a link or a
// folder, never lands outside the exchange folder, and refuses keys that
// would shift the download request's fields.
TEST_F(PlaceholderTest, WhatAPlaceholderMayNotReplace) {
  WriteExMapFile("mine.CATPart", "user's work");
  fs::create_symlink(m_Canaries / "secret.CATPart", ExMapFile("link.CATPart"));
  fs::create_directory(ExMapFile("dir.CATPart"));
  struct Row {
    std::string sPath;
    const char* pcCadKey;
  } Rows[] = {{ExMapFile("mine.CATPart").string(), "cad"},
              {ExMapFile("link.CATPart").string(), "cad"},
              {ExMapFile("dir.CATPart").string(), "cad"},
              {ExMapFile("..").string(), "cad"},
              {(m_Canaries / "new.CATPart").string(), "cad"},
              {ExMapFile("ok.CATPart").string(), "x|y|/etc/passwd"}};
  for (const Row& R : Rows) {
    const std::string sOutcome =
        Outcome(KDNFileUtil::MakePlaceholderFile(R.sPath.c_str(), R.pcCadKey, "item", kPdmDate));
    EXPECT_EQ(0u, sOutcome.rfind(kAssertionFailed, 0)) << R.sPath << ": " << sOutcome;
  }
  EXPECT_EQ("user's work", ReadExMapFile("mine.CATPart"));
  EXPECT_TRUE(fs::is_symlink(ExMapFile("link.CATPart")));
  EXPECT_FALSE(fs::exists(m_Canaries / "new.CATPart"));
  EXPECT_FALSE(fs::exists(ExMapFile("ok.CATPart")));
  EXPECT_EQ(0, g_PlaceholderFileManager->GetPlaceholderCount());
}

// All placeholders of the list go in one request (a name given twice once);
// names that are no placeholders are passed over; the downloaded files are
// stamped, the placeholder with a prefix too, and are placeholders no more.
TEST_F(PlaceholderTest, MissingOriginalsComeInOneRequestAndAreStamped) {
  for (const char* pcKey : {"cadA", "cadB", "cadNoName"}) {
    KDNFileUtilPdmTestNode* pNode = nullptr;
    s_Nodes[pcKey] = KDNFileUtilPdmTestNode::Make(pcKey, "CAD Part", &pNode);
    KDNFakePdmNodeCont::AddNode(pcKey, s_Nodes[pcKey]);
    pNode->m_Info["KdnLastUpdate"] = kPdmDate;
    if (std::string(pcKey) != "cadNoName") pNode->m_Info[KDNPdmSessionUtil::GetFileNameAttr().ConvertToStdString()] = std::string(pcKey + 3) + ".CATPart";
  }
  ASSERT_EQ("ok", Make("A.CATPart", "cadA", "itemA"));
  ASSERT_EQ("ok", Make("Load_B.CATPart", "cadB", "itemB"));
  WriteExMapFile("native.CATPart", "real");
  WriteExMapFile("B.CATPart", "another file");
  SetTimes(ExMapFile("B.CATPart"), -1, Utc(2023, 5, 5));

  CATListValCATUnicodeString Names;
  for (const char* pcName : {"A.CATPart", "native.CATPart", "never.CATPart", "A.CATPart", "Load_B.CATPart"})
    Names.Append(pcName);
  EXPECT_EQ("ok", Outcome(KDNFileUtil::DownloadMissingOriginalFiles(Names)));
  EXPECT_EQ(4, Names.Size());
  ASSERT_EQ(1u, CommUtilTestComm::s_Downloads.size());
  EXPECT_EQ("cadA|itemA|A.CATPart|;cadB|itemB|Load_B.CATPart|;", CommUtilTestComm::s_Downloads[0]);
  EXPECT_EQ("native", ReadExMapFile("Load_B.CATPart"));
  EXPECT_EQ(Utc(2024, 1, 15, 10, 30), MTime(ExMapFile("A.CATPart")));
  EXPECT_EQ(Utc(2024, 1, 15, 10, 30), MTime(ExMapFile("Load_B.CATPart")));
  // The file of the unprefixed name is another file and keeps its time.
  EXPECT_EQ(Utc(2023, 5, 5), MTime(ExMapFile("B.CATPart")));
  EXPECT_EQ("<none>", Request("A.CATPart"));

  // Nothing left to download: no request.
  EXPECT_EQ("ok", Outcome(KDNFileUtil::DownloadMissingOriginalFiles(Names)));
  EXPECT_EQ(1u, CommUtilTestComm::s_Downloads.size());
  // A file whose PDM node the session no longer holds is downloaded and
  // keeps the time the download gave it.
  ASSERT_EQ("ok", Make("C.CATPart", "cadGone", "itemC"));
  CATListValCATUnicodeString Gone;
  Gone.Append("C.CATPart");
  EXPECT_EQ("ok", Outcome(KDNFileUtil::DownloadMissingOriginalFiles(Gone)));
  ASSERT_EQ(2u, CommUtilTestComm::s_Downloads.size());
  EXPECT_EQ("cadGone|itemC|C.CATPart|;", CommUtilTestComm::s_Downloads[1]);
  EXPECT_EQ("native", ReadExMapFile("C.CATPart"));
  EXPECT_NE(Utc(2024, 1, 15, 10, 30), MTime(ExMapFile("C.CATPart")));
  // A session that cannot look the key up fails the call once the file is
  // downloaded (the file is not taken for one without a PDM node).
  ASSERT_EQ("ok", Make("D.CATPart", "cadA", "itemD"));
  CATListValCATUnicodeString Unreadable;
  Unreadable.Append("D.CATPart");
  KDNFakePdmNodeCont::s_bFailLookUp = true;
  EXPECT_EQ("HResultFailedERR_1001 spIPdmNodeCont->GetPdmNodeByKey",
            Outcome(KDNFileUtil::DownloadMissingOriginalFiles(Unreadable)));
  KDNFakePdmNodeCont::s_bFailLookUp = false;
  EXPECT_EQ(3u, CommUtilTestComm::s_Downloads.size());
  // A node the session holds without a CATIA file name fails the call once
  // the file is downloaded, naming the entry it lacks; the file keeps the
  // download's time.
  ASSERT_EQ("ok", Make("E.CATPart", "cadNoName", "itemE"));
  CATListValCATUnicodeString Nameless;
  Nameless.Append("E.CATPart");
  EXPECT_EQ("KDNMessageUtil.AttributeNotDefined_1007 " + KDNPdmSessionUtil::GetFileNameAttr().ConvertToStdString(),
            Outcome(KDNFileUtil::DownloadMissingOriginalFiles(Nameless)));
  EXPECT_EQ(4u, CommUtilTestComm::s_Downloads.size());
  EXPECT_NE(Utc(2024, 1, 15, 10, 30), MTime(ExMapFile("E.CATPart")));
  // A name that is no single path component names no placeholder: it is
  // passed over and the placeholders beside it are downloaded.
  ASSERT_EQ("ok", Make("F.CATPart", "cadA", "itemF"));
  CATListValCATUnicodeString Mixed;
  for (const char* pcName : {"../F.CATPart", "F.CATPart"}) Mixed.Append(pcName);
  EXPECT_EQ("ok", Outcome(KDNFileUtil::DownloadMissingOriginalFiles(Mixed)));
  ASSERT_EQ(5u, CommUtilTestComm::s_Downloads.size());
  EXPECT_EQ("cadA|itemF|F.CATPart|;", CommUtilTestComm::s_Downloads[4]);
}

}  // namespace fileutil_placeholder_tests
