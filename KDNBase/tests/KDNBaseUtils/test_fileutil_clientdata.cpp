// What the file-transfer program is given for a CATIA file object (keys,
// target path, new-version flag) and the adaption of download lists to
// CATIA's released cache: the four modes, the cache directory built from the
// exchange folder's drive and the released-cache settings, placeholders, and
// names from the server that are no single path component.

#include <unistd.h>

#include <optional>
#include <string>
#include <vector>

#include "CATListOfCATUnicodeString.h"
#include "KDNFakePdmNodeCont.h"
#include "KDNFileUtil.h"
#include "KDNFileUtilExMapTestSupport.h"
#include "KDNFileUtilPdmTestNode.h"
#include "KDNGlobVarsUtil.h"
#include "KDNPdmSessionUtil.h"
#include "KDNReleasedCacheTestSupport.h"
#include "KDNSessionTestSupport.h"
#include "KDNTestSupport.h"

namespace fileutil_clientdata_tests {

using namespace kdn_exmap_test;
using kdn_test::kAssertionFailed;
using kdn_test::Outcome;
using Strings = std::vector<std::string>;

const char* const kPdmDate = "2024-01-15T10:30:00";
const char* const kUtcSuffix = ".2024-01-15-10.30.00.cgr";

// The nodes of the test, by key; the session's container (the stand-in of
// this program) knows them too.
std::map<std::string, KDNIPdmObjNode_var> s_Nodes;
// CATIA's cache settings as the test sets them.
struct CacheSettings {
  unsigned char bActivated = 0;
  Strings Dirs;
  unsigned char bUtc = 0;
};
CacheSettings s_Cache;

HRESULT FkCache(unsigned char* pbActivated, CATListValCATUnicodeString* pDirs, unsigned char* pbUtc) {
  *pbActivated = s_Cache.bActivated;
  pDirs->RemoveAll();
  for (const std::string& sDir : s_Cache.Dirs) pDirs->Append(sDir.c_str());
  *pbUtc = s_Cache.bUtc;
  return S_OK;
}

// The four lists of a download.
struct Lists {
  CATListValCATUnicodeString Keys, Items, Paths, Properties;
  void Add(const std::string& sKey, const std::string& sItem, const std::string& sPath, const std::string& sProperty) {
    Keys.Append(sKey.c_str());
    Items.Append(sItem.c_str());
    Paths.Append(sPath.c_str());
    Properties.Append(sProperty.c_str());
  }
  // One "key|item|path|property" per position.
  Strings Rows() const {
    Strings Result;
    for (int i = 1; i <= Keys.Size(); i++)
      Result.push_back(Keys[i].ConvertToStdString() + "|" + Items[i].ConvertToStdString() + "|" +
                       Paths[i].ConvertToStdString() + "|" + Properties[i].ConvertToStdString());
    return Result;
  }
};

class ClientDataTest : public KDNFileUtilServicesTest {
 protected:
  void SetUp() override {
    KDNFileUtilServicesTest::SetUp();
    KDNGlobVarsUtil::SetUseBatchMode();
    Session({});
  }
  void TearDown() override {
    m_ActivatedCache.reset();
    s_Nodes.clear();
    KDNFakePdmNodeCont::Clear();
    s_Cache = CacheSettings();
    WriteOption("ReleasedCacheMode", 1);
    KDNGlobVarsUtil::RemoveUpdateParameter("Versioning");
    KDNPdmSessionUtil::RemoveAllPdmSessionAttributes();
    KDNGlobVarsUtil::UnSetUseBatchMode();
    if (!m_OldWorkingDir.empty()) EXPECT_EQ(0, ::chdir(m_OldWorkingDir.c_str()));
    KDNFileUtilServicesTest::TearDown();
  }
  void Session(const KDNSessionAttrs& iMore) {
    KDNSessionAttrs Attrs = {{"CatiaFileType", "CAD"}, {"CATPartType", "CAD Part"}};
    for (const auto& Attr : iMore) Attrs.push_back(Attr);
    ASSERT_EQ(S_OK, KDNStoreSession(Attrs));
  }
  // A CATIA file object with its file name, file item and PDM time; known to
  // the global container.
  KDNFileUtilPdmTestNode* Node(const std::string& sKey, const std::string& sFileName, const char* iItem = nullptr) {
    KDNFileUtilPdmTestNode* pNode = nullptr;
    s_Nodes[sKey] = KDNFileUtilPdmTestNode::Make(sKey.c_str(), "CAD Part", &pNode);
    KDNFakePdmNodeCont::AddNode(sKey.c_str(), s_Nodes[sKey]);
    pNode->m_Info[KDNPdmSessionUtil::GetFileNameAttr().ConvertToStdString()] = sFileName;
    if (iItem) pNode->m_Info["KdnFileObjectId"] = iItem;
    pNode->m_Info["KdnLastUpdate"] = kPdmDate;
    return pNode;
  }
  // The same, with a cache file on the server and the check-in permission.
  KDNFileUtilPdmTestNode* CachedNode(const std::string& sKey, const std::string& sFileName, bool bCheckIn) {
    KDNFileUtilPdmTestNode* pNode = Node(sKey, sFileName, ("I" + sKey).c_str());
    pNode->m_Attributes["cgr_file"] = "yes";
    pNode->m_Info["KdnIsCheckInAllowed"] = bCheckIn ? "true" : "false";
    return pNode;
  }
  // Makes the exchange folder "<drive>/xmap" below the working directory,
  // which the test moves into its temporary folder: the cache rule reads the
  // folder's first character as its drive letter.
  void DriveExMap(const char* iDrive) {
    char acOld[4096];
    ASSERT_NE(nullptr, ::getcwd(acOld, sizeof(acOld)));
    if (m_OldWorkingDir.empty()) m_OldWorkingDir = acOld;
    ASSERT_EQ(0, ::chdir(m_Folder.c_str()));
    fs::create_directories(m_Folder / iDrive / "xmap");
    m_DriveExMap = std::string(iDrive) + "/xmap";
    SetExMap(m_DriveExMap);
  }
  // The released cache the tests configure: its directory ends with the
  // separator, as CATIA's do.
  std::string RelCache(const char* iName = "relcache") const { return (m_Folder / iName).string() + "/"; }
  void ActivateCache(bool bUtc = true) {
    s_Cache.bActivated = 1;
    s_Cache.Dirs = {RelCache()};
    s_Cache.bUtc = bUtc ? 1 : 0;
    m_ActivatedCache.emplace(&FkCache);
    Session({{"CadCacheFileItemProperty", "cgr_file"}, {"UseMultishape", "true"}});
  }
  std::string Adapt(Lists& ioLists, const CATUnicodeString* pusTarget = nullptr) {
    return Outcome(KDNFileUtil::AdaptFileClientDataToKdnCache(ioLists.Keys, ioLists.Items, ioLists.Paths,
                                                              ioLists.Properties, pusTarget));
  }

  std::string m_OldWorkingDir;
  std::string m_DriveExMap;
  // The cache of another platform, activated (this build never has one).
  std::optional<kdn_test::ReleasedCacheGuard> m_ActivatedCache;
};

// ---- file-client data ----

struct ClientData {
  std::string sOutcome, sCadKey = "keep", sItem = "keep", sPath = "keep", sName = "keep";
};
ClientData Get(const KDNIPdmNode_var& spNode, const CATUnicodeString* pusDirectory = nullptr) {
  CATUnicodeString usCad = "keep", usItem = "keep", usPath = "keep", usName = "keep";
  ClientData Data;
  Data.sOutcome =
      Outcome(KDNFileUtil::GetFileClientData(spNode, &usCad, &usItem, &usPath, nullptr, nullptr, pusDirectory, &usName));
  Data.sCadKey = usCad.ConvertToStdString();
  Data.sItem = usItem.ConvertToStdString();
  Data.sPath = usPath.ConvertToStdString();
  Data.sName = usName.ConvertToStdString();
  return Data;
}

// The CAD item is the node's key, the file item its "KdnFileObjectId" ("-"
// without one), the path its CATIA file in the exchange folder or in the
// directory given; a node whose file name is empty leaves path and name as
// they were.
TEST_F(ClientDataTest, KeysAndPathOfACatiaFile) {
  Node("K1", "a.CATPart", "F1");
  Node("K2", "b.CATPart");
  Node("K3", "");
  const CATUnicodeString usDirectory = (m_Folder / "load").string().c_str();

  ClientData Data = Get(s_Nodes["K1"]);
  EXPECT_EQ("ok", Data.sOutcome);
  EXPECT_EQ("K1", Data.sCadKey);
  EXPECT_EQ("F1", Data.sItem);
  EXPECT_EQ(ExMapFile("a.CATPart").string(), Data.sPath);
  EXPECT_EQ("a.CATPart", Data.sName);

  Data = Get(s_Nodes["K2"], &usDirectory);
  EXPECT_EQ("ok", Data.sOutcome);
  EXPECT_EQ("-", Data.sItem);
  EXPECT_EQ((m_Folder / "load" / "b.CATPart").string(), Data.sPath);

  Data = Get(s_Nodes["K3"]);
  EXPECT_EQ("ok", Data.sOutcome);
  EXPECT_EQ("K3", Data.sCadKey);
  EXPECT_EQ("keep", Data.sPath);
  EXPECT_EQ("keep", Data.sName);

  // A node without CATIA file name, a null node and missing outputs fail.
  dynamic_cast<KDNFileUtilPdmTestNode*>(static_cast<CATBaseUnknown*>(s_Nodes["K2"]))->m_Info.clear();
  EXPECT_NE("ok", Get(s_Nodes["K2"]).sOutcome);
  EXPECT_EQ("NoInterfaceERR_1002 spIPdmNodeOnCatiaFileNode", Get(KDNIPdmNode_var()).sOutcome);
  CATUnicodeString us1, us2;
  EXPECT_EQ(kAssertionFailed + "pusExMapFilePath != NULL",
            Outcome(KDNFileUtil::GetFileClientData(s_Nodes["K1"], &us1, &us2, nullptr)));
  EXPECT_EQ(kAssertionFailed + "pusCadItemPdmKey != NULL",
            Outcome(KDNFileUtil::GetFileClientData(s_Nodes["K1"], nullptr, nullptr, nullptr)));
}

// The file name comes from the server and names the file the transfer
// program writes: a name that is no single entry of the folder is refused
// before any output changes, with the user message that names it.
TEST_F(ClientDataTest, FileNamesThatAreNoSinglePathComponentAreRefused) {
  const CATUnicodeString usDirectory = (m_Folder / "load").string().c_str();
  for (const char* pcName : {"../secret.CATPart", "sub/a.CATPart", "..", ".", "a\nb.CATPart"}) {
    SCOPED_TRACE(pcName);
    Node("K", pcName, "F");
    for (const CATUnicodeString* pusDirectory : {static_cast<const CATUnicodeString*>(nullptr), &usDirectory}) {
      const ClientData Data = Get(s_Nodes["K"], pusDirectory);
      EXPECT_EQ(std::string("KDNMessageUtil.FileNameFromPdmNotAllowed_1441 ") + pcName, Data.sOutcome);
      EXPECT_EQ("keep", Data.sPath);
      EXPECT_EQ("keep", Data.sName);
    }
  }
}

// A file of another authoring tool, while the schema checks the CAD owner,
// is fetched by its external file item and named by its external name (the
// CATIA file made of it when that is in the exchange folder); without the
// check it is a file like any other.
TEST_F(ClientDataTest, FilesOfAnotherAuthoringTool) {
  KDNFileUtilPdmTestNode* pNode = Node("KX", "x.CATPart", "FX");
  pNode->m_Info["KdnExternalFileObjectId"] = "EX";
  pNode->m_Attributes["authoring_tool"] = "NX";
  pNode->m_Attributes["native_file"] = "bracket.prt";
  Session({{"ExternalCadFormatAttr", "native_file"}});

  ClientData Data = Get(s_Nodes["KX"]);
  EXPECT_EQ("FX", Data.sItem);
  EXPECT_EQ("x.CATPart", Data.sName);

  m_SchemaXml.Add("<checkForCadOwner value=\"true\"/>");
  InstallSchema();
  Session({{"ExternalCadFormatAttr", "native_file"}});
  Data = Get(s_Nodes["KX"]);
  EXPECT_EQ("ok", Data.sOutcome);
  EXPECT_EQ("EX", Data.sItem);
  EXPECT_EQ("bracket.prt", Data.sName);
  EXPECT_EQ(ExMapFile("bracket.prt").string(), Data.sPath);
  WriteExMapFile("bracket.CATPart", "made of it");
  EXPECT_EQ("bracket.CATPart", Get(s_Nodes["KX"]).sName);
  // The exchange folder is asked for the external name's base before the
  // item number, each as a CATPart before a CATProduct; a folder of such a
  // name is no file.
  pNode->m_Attributes["item_number"] = "P7";
  WriteExMapFile("P7.CATPart", "the item's part");
  WriteExMapFile("bracket.CATProduct", "the base's product");
  EXPECT_EQ("bracket.CATPart", Get(s_Nodes["KX"]).sName);
  fs::remove(ExMapFile("bracket.CATPart"));
  EXPECT_EQ("bracket.CATProduct", Get(s_Nodes["KX"]).sName);
  fs::remove(ExMapFile("bracket.CATProduct"));
  WriteExMapFile("P7.CATProduct", "the item's product");
  EXPECT_EQ("P7.CATPart", Get(s_Nodes["KX"]).sName);
  fs::remove(ExMapFile("P7.CATPart"));
  fs::create_directory(ExMapFile("bracket.CATPart"));
  EXPECT_EQ("P7.CATProduct", Get(s_Nodes["KX"]).sName);
  fs::remove(ExMapFile("bracket.CATPart"));
  fs::remove(ExMapFile("P7.CATProduct"));
  pNode->m_Attributes.erase("item_number");
  // A file of the other tool without the attribute the session names for its
  // external file: the user reads which attribute the object lacks.
  pNode->m_Attributes.erase("native_file");
  EXPECT_EQ("KDNMessageUtil.AttributeNotDefined_1007 native_file", Get(s_Nodes["KX"]).sOutcome);
  pNode->m_Attributes["native_file"] = "bracket.prt";

  // An assembly of the other tool has no file of its own: it is named by
  // its CATIA part number, and that name stays when the session names no
  // external name attribute.
  KDNFileUtilPdmTestNode* pAssembly = Node("KY", "y.CATProduct", "FY");
  pAssembly->m_Attributes["authoring_tool"] = "NX";
  pAssembly->m_Attributes["kdnnx_is_assembly"] = "1";
  pAssembly->m_Info[KDNPdmSessionUtil::GetCatiaPartNumberAttr().ConvertToStdString()] = "P-7";
  Session({});
  Data = Get(s_Nodes["KY"]);
  EXPECT_EQ("ok", Data.sOutcome);
  EXPECT_EQ("P-7.CATProduct", Data.sName);
  EXPECT_EQ(ExMapFile("P-7.CATProduct").string(), Data.sPath);
  Session({{"ExternalCadFormatAttr", "native_file"}});

  // An external name that would leave the folder is refused.
  pNode->m_Attributes["native_file"] = "../bracket.prt";
  fs::remove(ExMapFile("bracket.CATPart"));
  Data = Get(s_Nodes["KX"]);
  EXPECT_EQ("KDNMessageUtil.FileNameFromPdmNotAllowed_1441 ../bracket.prt", Data.sOutcome);
  // The external name replaces the assembly's name even where the look-up
  // for CATIA files made of it fails; one the folder cannot take is refused.
  pAssembly->m_Attributes["native_file"] = "bad\x01.prt";
  Data = Get(s_Nodes["KY"]);
  EXPECT_EQ(0u, Data.sOutcome.find("KDNMessageUtil.FileNameFromPdmNotAllowed_1441 bad")) << Data.sOutcome;
  EXPECT_EQ("keep", Data.sName);
}

// The new-version flag: "true" only when the update parameter "Versioning"
// is true and the object's "KdnCreateNewVersion" is not; the entry itself is
// "-" when missing. Without the create-new-version output the flag is not
// written.
TEST_F(ClientDataTest, TheNewVersionFlag) {
  struct Row {
    const char* pcVersioning;  // null: not set
    const char* pcEntry;       // null: missing
    const char* pcCreateNewVersion;
    const char* pcNewVersion;
  } const Rows[] = {
      {nullptr, nullptr, "-", "false"},  {"true", nullptr, "-", "true"},     {"true", "false", "false", "true"},
      {"true", "true", "true", "false"}, {"TRUE", "TRUE", "TRUE", "false"},  {"false", "false", "false", "false"},
      {"true", "", "", "true"},          {"", "false", "false", "false"},
  };
  for (const Row& R : Rows) {
    SCOPED_TRACE(std::string(R.pcVersioning ? R.pcVersioning : "<unset>") + " / " + (R.pcEntry ? R.pcEntry : "<none>"));
    KDNFileUtilPdmTestNode* pNode = Node("K", "a.CATPart", "F");
    if (R.pcEntry) pNode->m_Info["KdnCreateNewVersion"] = R.pcEntry;
    KDNGlobVarsUtil::RemoveUpdateParameter("Versioning");
    if (R.pcVersioning) ASSERT_EQ(S_OK, KDNGlobVarsUtil::SetUpdateParameter("Versioning", R.pcVersioning, "test"));
    CATUnicodeString usCad, usItem, usPath, usCreate = "keep", usNew = "keep";
    ASSERT_EQ("ok", Outcome(KDNFileUtil::GetFileClientData(s_Nodes["K"], &usCad, &usItem, &usPath, &usCreate, &usNew)));
    EXPECT_EQ(R.pcCreateNewVersion, usCreate.ConvertToStdString());
    EXPECT_EQ(R.pcNewVersion, usNew.ConvertToStdString());
    usNew = "keep";
    ASSERT_EQ("ok", Outcome(KDNFileUtil::GetFileClientData(s_Nodes["K"], &usCad, &usItem, &usPath, nullptr, &usNew)));
    EXPECT_EQ("keep", usNew.ConvertToStdString());
  }
}

// ---- released-file cache ----

// On this platform CATIA's cache system is not activated: every mode leaves
// the lists alone. An activated cache needs an exchange folder on a drive: a
// folder without drive letter (an absolute Linux path, a lower-case letter)
// has no cache directory either.
TEST_F(ClientDataTest, NoCacheDirectoryLeavesTheLists) {
  CachedNode("A", "a.CATPart", false);
  Session({{"CadCacheFileItemProperty", "cgr_file"}});
  WriteOption("ReleasedCacheMode", 4);
  StartTracing("ON1");
  DriveExMap("Q:");
  Lists L;
  L.Add("A", "IA", m_DriveExMap + "/a.CATPart", "");
  const Strings Before = L.Rows();
  EXPECT_EQ("ok", Adapt(L));
  EXPECT_EQ(Before, L.Rows());
  EXPECT_NE(std::string::npos, Output().find("usKdnCacheDirExMap         = \n")) << "no cache directory";

  ActivateCache();
  WriteOption("ReleasedCacheMode", 4);
  for (const char* pcFolder : {"", "q:"}) {
    SCOPED_TRACE(pcFolder);
    if (*pcFolder)
      DriveExMap(pcFolder);
    else
      SetExMap(m_ExMap);
    EXPECT_EQ("ok", Adapt(L));
    EXPECT_EQ(Before, L.Rows());
    EXPECT_NE(std::string::npos, Output().find("Invalid exchange map drive letter"));
  }
  EXPECT_EQ(Strings{}, ExMapListing());
  EXPECT_FALSE(fs::exists(m_Folder / "q:" / "xmap" / "a.CATPart"));
}

// The modes over one list: A allows check-in, B does not, C has no cache
// file, X is unknown to the container, M has specific CAD files (multishape
// in use). Mode 2 appends cache downloads, mode 4 redirects the entries to
// the cache and leaves placeholders, mode 3 does the one or the other by the
// check-in permission; modes 1 and 5 change nothing.
TEST_F(ClientDataTest, TheReleasedCacheModes) {
  DriveExMap("Q:");
  ActivateCache();
  CachedNode("A", "a.CATPart", true);
  CachedNode("B", "b.CATPart", false);
  Node("C", "c.CATPart", "IC");
  CachedNode("M", "m.CATPart", false)->m_Info["KdnSpecificCadFiles"] = "s.CATPart|I1";
  const std::string sCache = RelCache() + "cgr/#10/xmap/";
  auto Native = [&](const char* pcKey, const char* pcName) {
    return std::string(pcKey) + "|I" + pcKey + "|" + m_DriveExMap + "/" + pcName + "|";
  };
  auto Cached = [&](const char* pcKey, const char* pcName) {
    return std::string(pcKey) + "|I" + pcKey + "|" + sCache + pcName + kUtcSuffix + "|cgr_file";
  };
  const Strings Unchanged = {Native("A", "a.CATPart"), Native("B", "b.CATPart"), Native("C", "c.CATPart"),
                             Native("X", "x.CATPart"), Native("M", "m.CATPart")};
  struct Row {
    int iMode;
    Strings Expected;
    Strings Placeholders;
  } const Rows[] = {
      {1, Unchanged, {}},
      {2, {Unchanged[0], Unchanged[1], Unchanged[2], Unchanged[3], Unchanged[4], Cached("A", "a.CATPart"),
           Cached("B", "b.CATPart")}, {}},
      {3, {Unchanged[0], Cached("B", "b.CATPart"), Unchanged[2], Unchanged[3], Unchanged[4],
           Cached("A", "a.CATPart")}, {"b.CATPart"}},
      {4, {Cached("A", "a.CATPart"), Cached("B", "b.CATPart"), Unchanged[2], Unchanged[3], Unchanged[4]},
       {"a.CATPart", "b.CATPart"}},
      {5, Unchanged, {}},
  };
  for (const Row& R : Rows) {
    SCOPED_TRACE("mode " + std::to_string(R.iMode));
    for (const auto& Entry : fs::directory_iterator(m_DriveExMap)) fs::remove(Entry.path());
    WriteOption("ReleasedCacheMode", R.iMode);
    Lists L;
    for (const char* pcKey : {"A", "B", "C", "X", "M"}) {
      const std::string sName = std::string(1, static_cast<char>(pcKey[0] - 'A' + 'a')) + ".CATPart";
      L.Add(pcKey, std::string("I") + pcKey, m_DriveExMap + "/" + sName, "");
    }
    EXPECT_EQ("ok", Adapt(L));
    EXPECT_EQ(R.Expected, L.Rows());
    Strings Made;
    for (const auto& Entry : fs::directory_iterator(m_DriveExMap)) {
      Made.push_back(Entry.path().filename().string());
      EXPECT_EQ(0u, fs::file_size(Entry.path()));
      EXPECT_EQ(Utc(2024, 1, 15, 10, 30), MTime(Entry.path()));
    }
    std::sort(Made.begin(), Made.end());
    EXPECT_EQ(R.Placeholders, Made);
  }

  // Mode 5 still reads each eligible file: an object without PDM time fails.
  dynamic_cast<KDNFileUtilPdmTestNode*>(static_cast<CATBaseUnknown*>(s_Nodes["A"]))->m_Info.erase("KdnLastUpdate");
  Lists L;
  L.Add("A", "IA", m_DriveExMap + "/a.CATPart", "");
  EXPECT_NE("ok", Adapt(L));
}

// A target directory puts its last name and "_" before the cache and
// placeholder names; without UTC time stamps the cache name carries the local
// time.
TEST_F(ClientDataTest, TargetDirectoryPrefixAndLocalTime) {
  ScopedTimeZone Zone("Europe/Berlin");
  DriveExMap("C:");
  ActivateCache(false);
  WriteOption("ReleasedCacheMode", 4);
  CachedNode("A", "a.CATPart", false);
  const CATUnicodeString usTarget = (m_Folder / "Load").string().c_str();
  Lists L;
  L.Add("A", "IA", (m_Folder / "Load" / "a.CATPart").string(), "");
  EXPECT_EQ("ok", Adapt(L, &usTarget));
  EXPECT_EQ(Strings{"A|IA|" + RelCache() + "cgr/#2/xmap/Load_a.CATPart.2024-01-15-11.30.00.cgr|cgr_file"}, L.Rows());
  EXPECT_TRUE(fs::exists(m_Folder / "C:" / "xmap" / "Load_a.CATPart"));
  EXPECT_FALSE(fs::exists(m_Folder / "C:" / "xmap" / "a.CATPart"));
}

// "KDN_RELCACHE_DIR" picks one of CATIA's released-cache directories; one
// that is not among them means no cache (and a warning in the trace).
TEST_F(ClientDataTest, TheReleasedCacheDirectoryOfTheVariable) {
  DriveExMap("Q:");
  ActivateCache();
  s_Cache.Dirs = {RelCache("first"), RelCache("second")};
  WriteOption("ReleasedCacheMode", 2);
  CachedNode("A", "a.CATPart", true);
  StartTracing("ON1");
  struct Row {
    std::string sVariable;  // empty: unset
    std::string sCacheDir;  // empty: no cache
  } const Rows[] = {{"", RelCache("first")},
                    {(m_Folder / "second").string(), RelCache("second")},
                    {RelCache("second"), RelCache("second")},
                    {(m_Folder / "third").string(), ""}};
  for (const Row& R : Rows) {
    SCOPED_TRACE(R.sVariable);
    cat_test::ScopedEnv Variable("KDN_RELCACHE_DIR");
    if (!R.sVariable.empty()) ::setenv("KDN_RELCACHE_DIR", R.sVariable.c_str(), 1);
    Lists L;
    L.Add("A", "IA", m_DriveExMap + "/a.CATPart", "");
    EXPECT_EQ("ok", Adapt(L));
    const std::string sTrace = Output();
    if (R.sCacheDir.empty()) {
      EXPECT_EQ(1, L.Keys.Size());
      EXPECT_NE(std::string::npos, sTrace.find("but the corresponding directory is not defined")) << sTrace;
    } else {
      ASSERT_EQ(2, L.Keys.Size());
      EXPECT_EQ(R.sCacheDir + "cgr/#10/xmap/a.CATPart" + kUtcSuffix, L.Paths[2].ConvertToStdString());
    }
  }
}

// A CATIA file name from the server that is no single path component stops
// the adaption before a placeholder or a cache path is made of it; what was
// done for earlier positions stays.
TEST_F(ClientDataTest, CacheNamesThatAreNoSinglePathComponentAreRefused) {
  DriveExMap("Q:");
  ActivateCache();
  WriteOption("ReleasedCacheMode", 4);
  CachedNode("A", "a.CATPart", false);
  CachedNode("E", "../evil.CATPart", false);
  Lists L;
  L.Add("A", "IA", m_DriveExMap + "/a.CATPart", "");
  L.Add("E", "IE", m_DriveExMap + "/evil.CATPart", "");
  const std::string sOutcome = Adapt(L);
  EXPECT_EQ(0u, sOutcome.rfind(kAssertionFailed, 0)) << sOutcome;
  EXPECT_EQ("cgr_file", L.Properties[1].ConvertToStdString());
  EXPECT_EQ("", L.Properties[2].ConvertToStdString());
  EXPECT_FALSE(fs::exists(m_Folder / "Q:" / "evil.CATPart"));
  EXPECT_TRUE(fs::exists(m_Folder / "Q:" / "xmap" / "a.CATPart"));
}

}  // namespace fileutil_clientdata_tests
