// Old CATIA files of the exchange folder set aside under the backup prefix
// during a load and given their names back afterwards: which files move,
// that no backup and no file outside the folder is ever replaced, changed or
// deleted, and the message for PDM objects without files.

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "CATListOfCATUnicodeString.h"
#include "KDNDocUtilTestFixture.h"
#include "KDNFakeNodes.h"
#include "KDNFileNameTestNode.h"
#include "KDNFileUtil.h"
#include "KDNPdmSessionUtil.h"
#include "KDNPlaceholderFileManager.h"
#include "KDNSessionTestSupport.h"

struct KDNFileUtilTestAccess {
  static HRESULT AddNoFileMessage(const KDNIPdmObjNode_var& spNode) {
    return KDNFileUtil::AddNoFileMessageToInfoListDialog(spNode);
  }
};

namespace {

namespace fs = std::filesystem;
using kdn_test::Narrow;
using kdn_test::Outcome;

// A CATIA file node with its recorded file name and two string attributes.
class FuBakFileNode : public KDNFileNameTestNode {
 public:
  static KDNIPdmObjNode_var Make(const char* iFileName) {
    FuBakFileNode* pNode = new FuBakFileNode();
    pNode->m_usKey = "key-" + CATUnicodeString(iFileName);
    pNode->m_usDescription = iFileName;
    pNode->m_usFileName = iFileName;
    return kdn_test::Hold<KDNIPdmObjNode_var>(pNode);
  }
  HRESULT GetStringAttributeValue(const CATUnicodeString& usAttrName, CATUnicodeString* pusValue, CATBoolean,
                                  CATBoolean) override {
    if (usAttrName == "modified_by") *pusValue = "alice";
    else if (usAttrName == "modified_on") *pusValue = "";
    else return E_FAIL;
    return S_OK;
  }
  using KDNFakePdmObjNode::GetStringAttributeValue;
};

class FileUtilBackups : public KDNDocUtilTest {
 protected:
  void TearDown() override {
    delete g_PlaceholderFileManager;
    g_PlaceholderFileManager = nullptr;
    KDNDocUtilTest::TearDown();
  }
  std::vector<std::string> ExMapNames() const {
    std::vector<std::string> Names;
    for (const auto& Entry : fs::directory_iterator(m_ExMap)) Names.push_back(Entry.path().filename().string());
    std::sort(Names.begin(), Names.end());
    return Names;
  }
  std::string Outside(const char* iName) const { return (m_Folder / iName).string(); }
  static unsigned Mode(const std::string& iPath) {
    struct stat Status;
    return ::stat(iPath.c_str(), &Status) == 0 ? (Status.st_mode & 0777) : 0;
  }
};

TEST_F(FileUtilBackups, OldFilesAreSetAsideAndComeBackWithoutAnythingLost) {
  m_SchemaXml.Add("<asyncPdmRequest value=\"true\"/>");
  InstallSchema();
  g_PlaceholderFileManager = new KDNPlaceholderFileManager();
  const char* const Untouched[] = {"Part1.CATPart.bak", "readme.txt", "noext", "lower.catpart",
                                   "OldKDNBACKUP_x.CATPart"};
  for (const char* pcName : Untouched) WriteExMapFile(pcName, pcName);
  WriteExMapFile("Loaded.CATPart", "loaded");
  chmod(ExMapFile("Loaded.CATPart").c_str(), 0444);
  WriteExMapFile("Old.CATPart", "old work");
  WriteExMapFile("Drawing.CATDrawing", "drawing");
  WriteExMapFile("Holder.CATPart", "");
  ASSERT_EQ(S_OK, g_PlaceholderFileManager->AddPlaceholderFile(ExMapFile("Holder.CATPart").c_str(), "k|i|"));
  WriteExMapFile("Taken.CATPart", "taken");
  WriteExMapFile("KDNBACKUP_Taken.CATPart", "older backup");
  CATDocument* pOpen = SavedDoc("Part", ExMapPath("Open.CATPart"), "Open");
  ASSERT_NE(nullptr, pOpen);
  // Links in the folder that lead out of it: a listed one and an old one.
  kdn_test::WriteFile(Outside("outside.CATPart"), "outside");
  chmod(Outside("outside.CATPart").c_str(), 0444);
  fs::create_symlink(Outside("outside.CATPart"), ExMapFile("Linked.CATPart"));
  fs::create_symlink(Outside("outside.CATPart"), ExMapFile("OldLink.CATPart"));

  const CATListValCATBaseUnknown_var Listed = kdn_test::ObjectList(
      {FuBakFileNode::Make("Loaded.CATPart"), FuBakFileNode::Make("Holder.CATPart"),
       FuBakFileNode::Make("Linked.CATPart")});
  StartTracing("ON1");
  ASSERT_EQ(S_OK, KDNFileUtil::AddPrefixToFilesInExMap(Listed));
  const std::string Trace = Output();
  EXPECT_EQ(ExMapNames(),
            (std::vector<std::string>{"KDNBACKUP_Drawing.CATDrawing", "KDNBACKUP_Holder.CATPart",
                                      "KDNBACKUP_Old.CATPart", "KDNBACKUP_OldLink.CATPart", "KDNBACKUP_Taken.CATPart",
                                      "Linked.CATPart", "Loaded.CATPart", "OldKDNBACKUP_x.CATPart", "Open.CATPart",
                                      "Part1.CATPart.bak", "Taken.CATPart", "lower.catpart", "noext", "readme.txt"}));
  // The older backup was not replaced; the file kept its name.
  EXPECT_EQ("older backup", ReadExMapFile("KDNBACKUP_Taken.CATPart"));
  EXPECT_EQ("taken", ReadExMapFile("Taken.CATPart"));
  EXPECT_NE(std::string::npos, Trace.find("Could not rename " + ExMapPath("Taken.CATPart")));
  // The kept file became writable, the file behind the kept link did not.
  EXPECT_EQ(0644u, Mode(ExMapPath("Loaded.CATPart")));
  EXPECT_EQ(0444u, Mode(Outside("outside.CATPart")));
  EXPECT_EQ("outside", kdn_test::ReadFile(Outside("outside.CATPart")));
  EXPECT_TRUE(fs::is_symlink(ExMapFile("KDNBACKUP_OldLink.CATPart")));

  // A second call adds no second prefix.
  ASSERT_EQ(S_OK, KDNFileUtil::AddPrefixToFilesInExMap(Listed));
  EXPECT_FALSE(fs::exists(ExMapFile("KDNBACKUP_KDNBACKUP_Old.CATPart")));

  // The load brings a new Old.CATPart; entries that name no file to give back
  // stay where they are.
  WriteExMapFile("Old.CATPart", "downloaded");
  WriteExMapFile("KDNBACKUP_", "just the prefix");
  fs::create_directory(ExMapFile("Folder.CATPart"));
  WriteExMapFile("KDNBACKUP_Folder.CATPart", "backup of a name now taken by a folder");
  fs::create_symlink(m_Folder / "nowhere", ExMapFile("Dangling.CATPart"));
  WriteExMapFile("KDNBACKUP_Dangling.CATPart", "backup of a name now taken by a link");
  ASSERT_EQ(S_OK, KDNFileUtil::RemovePrefixFromFilesInExMap());
  EXPECT_EQ(ExMapNames(),
            (std::vector<std::string>{"Dangling.CATPart", "Drawing.CATDrawing", "Folder.CATPart", "Holder.CATPart",
                                      "KDNBACKUP_", "KDNBACKUP_Dangling.CATPart", "KDNBACKUP_Folder.CATPart",
                                      "Linked.CATPart", "Loaded.CATPart", "Old.CATPart", "OldKDNBACKUP_x.CATPart",
                                      "OldLink.CATPart", "Open.CATPart", "Part1.CATPart.bak", "Taken.CATPart",
                                      "lower.catpart", "noext", "readme.txt"}));
  EXPECT_EQ("downloaded", ReadExMapFile("Old.CATPart"));
  EXPECT_EQ("taken", ReadExMapFile("Taken.CATPart"));
  EXPECT_EQ("drawing", ReadExMapFile("Drawing.CATDrawing"));
  EXPECT_TRUE(fs::is_symlink(ExMapFile("OldLink.CATPart")));
  EXPECT_EQ("outside", kdn_test::ReadFile(Outside("outside.CATPart")));
  for (const char* pcName : Untouched) EXPECT_EQ(pcName, ReadExMapFile(pcName));
}

// Names from the server that are paths, and links in the exchange folder
// that lead out of it: nothing outside the folder is read, written, renamed
// or deleted, and the names only decide which files keep their names.
TEST_F(FileUtilBackups, TraversalNamesAndLinksNeverReachOutsideTheFolder) {
  m_SchemaXml.Add("<asyncPdmRequest value=\"true\"/>");
  InstallSchema();
  const fs::path OutsideDir = m_Folder / "outside";
  fs::create_directory(OutsideDir);
  kdn_test::WriteFile((OutsideDir / "Victim.CATPart").string(), "victim");
  kdn_test::WriteFile((OutsideDir / "KDNBACKUP_Victim.CATPart").string(), "victim backup");
  kdn_test::WriteFile(Outside("Sibling.CATPart"), "sibling");
  chmod(Outside("Sibling.CATPart").c_str(), 0444);
  // A snapshot of everything outside the exchange folder: name, content, mode.
  auto Snapshot = [&]() {
    std::vector<std::string> Entries;
    for (const auto& Entry : fs::recursive_directory_iterator(m_Folder)) {
      const std::string Path = Entry.path().string();
      if (Path.rfind(m_ExMap.string(), 0) == 0) continue;
      Entries.push_back(Path + "|" + (Entry.is_regular_file() ? kdn_test::ReadFile(Path) : "") + "|" +
                        std::to_string(Mode(Path)));
    }
    std::sort(Entries.begin(), Entries.end());
    return Entries;
  };
  const std::vector<std::string> Before = Snapshot();
  WriteExMapFile("Old.CATPart", "old");
  fs::create_symlink(OutsideDir, ExMapFile("ToDir.CATPart"));
  fs::create_symlink(OutsideDir / "Victim.CATPart", ExMapFile("Victim.CATPart"));
  fs::create_symlink(Outside("Sibling.CATPart"), ExMapFile("Sibling.CATPart"));

  const char* const HostileNames[] = {"..", ".", "", "../Sibling.CATPart", "../outside/Victim.CATPart",
                                      "/etc/passwd", "outside/Victim.CATPart", "..\\Sibling.CATPart",
                                      "Sibling.CATPart"};
  std::vector<CATBaseUnknown_var> Objects;
  for (const char* pcName : HostileNames) Objects.push_back(FuBakFileNode::Make(pcName));
  Objects.pop_back();
  Objects.push_back(FuBakFileNode::Make((m_Folder / "Sibling.CATPart").string().c_str()));
  const CATListValCATBaseUnknown_var Listed = kdn_test::ObjectList(Objects);
  const HRESULT hr = KDNFileUtil::AddPrefixToFilesInExMap(Listed);
  // The empty name is no recorded file name: the call fails before anything
  // is renamed.
  EXPECT_TRUE(FAILED(hr));
  kdn_test::ForgetError(hr);
  Objects.erase(Objects.begin() + 2);
  ASSERT_EQ(S_OK, KDNFileUtil::AddPrefixToFilesInExMap(kdn_test::ObjectList(Objects)));
  EXPECT_EQ(ExMapNames(), (std::vector<std::string>{"KDNBACKUP_Old.CATPart", "KDNBACKUP_Sibling.CATPart",
                                                    "KDNBACKUP_ToDir.CATPart", "KDNBACKUP_Victim.CATPart"}));
  EXPECT_EQ(Before, Snapshot());
  // The load brings a file named like the link's backup: the backup link is
  // deleted, never the file it leads to.
  WriteExMapFile("Victim.CATPart", "downloaded");
  ASSERT_EQ(S_OK, KDNFileUtil::RemovePrefixFromFilesInExMap());
  EXPECT_EQ(ExMapNames(),
            (std::vector<std::string>{"Old.CATPart", "Sibling.CATPart", "ToDir.CATPart", "Victim.CATPart"}));
  EXPECT_TRUE(fs::is_symlink(ExMapFile("ToDir.CATPart")));
  EXPECT_EQ("downloaded", ReadExMapFile("Victim.CATPart"));
  EXPECT_EQ(Before, Snapshot());
}

// Every entry of the folder is judged by its own path, whatever came before
// it: documents open in the session under names of any length and alphabet
// keep their names, the old files around them are set aside and come back,
// and names that are no single path component are left alone.
TEST_F(FileUtilBackups, EachEntryIsJudgedByItsOwnPath) {
  const char* const OpenNames[] = {"O.CATPart", "Open.CATPart", "OpenUnderAMuchLongerName.CATPart",
                                   "Gr\xC3\xBC\xC3\x9F.CATPart", "\xE9\x83\xA8\xE5\x93\x81.CATPart"};
  const char* const OldNames[] = {"A.CATPart", "Old.CATPart", "OldUnderAMuchLongerNameThanTheOthers.CATPart",
                                  "\xC3\x84lt.CATPart", "\xE6\x97\xA7.CATDrawing"};
  const char* const LeftAlone[] = {"back\\slash.CATPart", "tab\tname.CATPart", "del\x7Fname.CATPart"};
  std::vector<std::string> Expected;
  for (const char* pcName : OpenNames) {
    ASSERT_NE(nullptr, SavedDoc("Part", ExMapPath(pcName), pcName)) << pcName;
    Expected.push_back(pcName);
  }
  for (const char* pcName : OldNames) {
    WriteExMapFile(pcName, pcName);
    Expected.push_back(std::string("KDNBACKUP_") + pcName);
  }
  for (const char* pcName : LeftAlone) {
    WriteExMapFile(pcName, pcName);
    Expected.push_back(pcName);
  }
  std::sort(Expected.begin(), Expected.end());
  ASSERT_EQ(S_OK, KDNFileUtil::AddPrefixToFilesInExMap(CATListValCATBaseUnknown_var()));
  EXPECT_EQ(ExMapNames(), Expected);

  ASSERT_EQ(S_OK, KDNFileUtil::RemovePrefixFromFilesInExMap());
  for (const char* pcName : OldNames) EXPECT_EQ(pcName, ReadExMapFile(pcName));
  for (const char* pcName : LeftAlone) EXPECT_EQ(pcName, ReadExMapFile(pcName));
  EXPECT_EQ(ExMapNames().size(), Expected.size());
}

// A file object of a multishape session: its own file and the files its
// "KdnSpecificCadFiles" names ("<file>|<value>" pairs joined by "||").
class FuBakMultishapeNode : public FuBakFileNode {
 public:
  static KDNIPdmObjNode_var Make(const char* iFileName, const char* iSpecificCadFiles) {
    FuBakMultishapeNode* pNode = new FuBakMultishapeNode();
    pNode->m_usKey = "key-" + CATUnicodeString(iFileName);
    pNode->m_usDescription = iFileName;
    pNode->m_usFileName = iFileName;
    pNode->m_usSpecificCadFiles = iSpecificCadFiles;
    return kdn_test::Hold<KDNIPdmObjNode_var>(pNode);
  }
  HRESULT GetKdnInfoAttr(const CATUnicodeString& usEntryName, CATUnicodeString* pusAttrValue, CATBoolean bPrintError,
                         CATBoolean* pbExists, CATBoolean bTrim) override {
    if (usEntryName != "KdnSpecificCadFiles")
      return FuBakFileNode::GetKdnInfoAttr(usEntryName, pusAttrValue, bPrintError, pbExists, bTrim);
    if (pbExists) *pbExists = TRUE;
    if (pusAttrValue) *pusAttrValue = m_usSpecificCadFiles;
    return S_OK;
  }
  using FuBakFileNode::GetKdnInfoAttr;
  CATUnicodeString m_usSpecificCadFiles;
};

// With multishape the specific CAD files of the loaded objects keep their
// names beside the objects' own files; without it they are set aside like
// any other old file.
TEST_F(FileUtilBackups, TheSpecificCadFilesOfAMultishapeLoadKeepTheirNames) {
  for (bool bMultishape : {true, false}) {
    SCOPED_TRACE(bMultishape ? "multishape" : "no multishape");
    KDNPdmSessionUtil::RemoveAllPdmSessionAttributes();
    ASSERT_EQ(S_OK, KDNStoreSession({{"UseMultishape", bMultishape ? "true" : "false"}}));
    for (const auto& Entry : fs::directory_iterator(m_ExMap)) fs::remove(Entry.path());
    for (const char* pcName : {"Shape.CATPart", "Shape_a.model", "Shape_b.cgr", "Other.model"})
      WriteExMapFile(pcName, pcName);
    const CATListValCATBaseUnknown_var Listed = kdn_test::ObjectList(
        {FuBakMultishapeNode::Make("Shape.CATPart", "Shape_a.model|1||Shape_b.cgr|2")});
    ASSERT_EQ(S_OK, KDNFileUtil::AddPrefixToFilesInExMap(Listed));
    EXPECT_EQ(ExMapNames(), bMultishape ? (std::vector<std::string>{"KDNBACKUP_Other.model", "Shape.CATPart",
                                                                    "Shape_a.model", "Shape_b.cgr"})
                                        : (std::vector<std::string>{"KDNBACKUP_Other.model", "KDNBACKUP_Shape_a.model",
                                                                    "KDNBACKUP_Shape_b.cgr", "Shape.CATPart"}));
  }
  KDNPdmSessionUtil::RemoveAllPdmSessionAttributes();
}

TEST_F(FileUtilBackups, WithoutAnExchangeFolderNothingIsTouched) {
  WriteExMapFile("Old.CATPart", "old");
  // The folder goes away after it has been found valid.
  CATUnicodeString usExMapPath;
  ASSERT_EQ(S_OK, KDNSchemaUtil::GetExMapPath(&usExMapPath));
  const fs::path Moved = m_Folder / "moved";
  fs::rename(m_ExMap, Moved);
  EXPECT_EQ(kdn_test::kAssertionFailed,
            Outcome(KDNFileUtil::AddPrefixToFilesInExMap(CATListValCATBaseUnknown_var()))
                .substr(0, kdn_test::kAssertionFailed.size()));
  EXPECT_TRUE(FAILED(KDNFileUtil::RemovePrefixFromFilesInExMap()));
  fs::rename(Moved, m_ExMap);
  // A list element that is no PDM object fails before anything is renamed.
  const CATListValCATBaseUnknown_var Bad = kdn_test::ObjectList({CATBaseUnknown_var()});
  EXPECT_EQ("NoInterfaceERR_1002 spIPdmObjNodeOnFile", Outcome(KDNFileUtil::AddPrefixToFilesInExMap(Bad)));
  EXPECT_EQ(ExMapNames(), (std::vector<std::string>{"Old.CATPart"}));
}

TEST_F(FileUtilBackups, ObjectsWithoutFilesAreReportedWithTheSchemasSeverity) {
  ASSERT_EQ(S_OK,
            KDNStoreSession({{"LastModifiedByAttrName", "modified_by"}, {"LastModifiedOnAttrName", "modified_on"}}));
  struct Row {
    const char* pcType;  // null: the schema does not name the message
    int iErrors, iWarnings, iInfos;
  };
  const Row Rows[] = {{"warning", 0, 1, 0}, {"error", 1, 0, 0}, {"information", 0, 0, 1},
                      {"other", 0, 0, 1},   {nullptr, 0, 0, 1}, {"ignore", 0, 0, 0}};
  const kdn_current_schema_test::SchemaXml Base = m_SchemaXml;
  for (const Row& row : Rows) {
    SCOPED_TRACE(row.pcType ? row.pcType : "<none>");
    m_SchemaXml = Base;
    if (row.pcType)
      m_SchemaXml.Add(std::string("<messages><message name=\"PdmObjectDoesNotContainFile\" type=\"") + row.pcType +
                      "\"/></messages>");
    InstallSchema();
    EXPECT_EQ(S_OK, KDNFileUtilTestAccess::AddNoFileMessage(FuBakFileNode::Make("Bolt.CATPart")));
    CATListValCATUnicodeString Errors, Warnings, Infos;
    ASSERT_EQ(S_OK, KDNGlobVarsUtil::GetBatchModeMessages(&Errors, &Warnings, &Infos));
    EXPECT_EQ(row.iErrors, Errors.Size());
    EXPECT_EQ(row.iWarnings, Warnings.Size());
    EXPECT_EQ(row.iInfos, Infos.Size());
    // The object's label, who changed it last and when (empty here).
    const std::string Text = kdn_test::Join(Errors) + kdn_test::Join(Warnings) + kdn_test::Join(Infos);
    if (row.iErrors + row.iWarnings + row.iInfos > 0) {
      EXPECT_EQ("The PDM object \"Bolt.CATPart\" holds no file (last changed by \"alice\" on \"\").", Text);
    }
  }
  EXPECT_EQ("NoInterfaceERR_1002 spIPdmObjNodeOnFile",
            Outcome(KDNFileUtilTestAccess::AddNoFileMessage(KDNIPdmObjNode_var())));
}

}  // namespace
