// The saved client session: the file format, read back with the XML
// stand-in, and the safe replacement of the previous file.

#include <gtest/gtest.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "CATIDOMDocument.h"
#include "CATIDOMElement.h"
#include "CATIDOMNodeList.h"
#include "CATIXMLDOMDocumentBuilder.h"
#include "KDNGlobVarsFakes.h"
#include "KDNGlobVarsTestSupport.h"
#include "KDNGlobVarsUtil.h"
#include "KDNPdmSessionUtil.h"
#include "KDNLoadManager.h"
#include "KDNSavedClientSession.h"

namespace {

namespace fs = std::filesystem;

// The services of the later subsystems, as the test sets them.
struct StandIns {
  static inline std::vector<std::string> RootFiles;
  static inline std::string LoadRegistryXml = "<ht><LoadedParts></LoadedParts></ht>";
  static inline bool FailLoadRegistry = false;
  static inline int SavedDocuments = 0;

  static HRESULT GetRootFiles(unsigned char bSaveDocuments, CATListValCATUnicodeString* pRootFiles) {
    if (bSaveDocuments) ++SavedDocuments;
    pRootFiles->RemoveAll();
    for (const std::string& File : RootFiles) pRootFiles->Append(File.c_str());
    return S_OK;
  }
  static HRESULT WriteLoadRegistryXml(CATUnicodeString* pusXml) {
    if (FailLoadRegistry) return E_FAIL;
    *pusXml += LoadRegistryXml.c_str();
    return S_OK;
  }
};

const KDNSavedClientSession::Services kStandIns = {&StandIns::GetRootFiles, &StandIns::WriteLoadRegistryXml};

class SavedSession : public KDNGlobVarsTest {
 protected:
  void SetUp() override {
    KDNGlobVarsTest::SetUp();
    StandIns::RootFiles.clear();
    StandIns::FailLoadRegistry = false;
    StandIns::SavedDocuments = 0;
    KDNSavedClientSession::SetServices(&kStandIns);
    m_pGlobal = KDNGVInstallGlobal();
    m_pCont = KDNGVFakePdmNodeCont::New();
    m_pGlobal->m_spPdmNodeCont = m_pCont;
    m_pCont->Release();
  }
  void TearDown() override {
    KDNSavedClientSession::SetServices(nullptr);
    KDNPdmSessionUtil::ClearSessionLoginInformation();
    KDNGlobVarsTest::TearDown();
  }
  std::string SessionFile() { return ReadExMapFile(KDNSavedClientSession::FileName); }

  KDNGVFakeGlobal* m_pGlobal = nullptr;
  KDNGVFakePdmNodeCont* m_pCont = nullptr;
};

TEST_F(SavedSession, FileHoldsSessionRegistryAndNodesAndReadsBack) {
  setenv("KDN_TEST_SOAP_CLIENT", "client", 1);  // restored after the test
  InstallSchema();
  ASSERT_EQ(S_OK, KDNPdmSessionUtil::SetSessionLoginInformation("Jürgen & <Co>", "s3cr3t&pw", "<login/>", "Aras",
                                                                "InnovatorSolutions"));
  KDNGlobVarsUtil::SetContextProduct("Car \"Mk2\"\n", "ID-7");
  StandIns::RootFiles = {"/data/Bügel & Co.CATPart", "/data/Top<1>.CATProduct", "/data/Bügel & Co.CATPart"};
  m_pCont->m_usXml = "<o key=\"K1\"></o>";

  ASSERT_EQ(S_OK, KDNSavedClientSession::Save(FALSE));
  EXPECT_EQ(StandIns::SavedDocuments, 0);
  const std::string Text = SessionFile();
  EXPECT_EQ(Text,
            "<?xml version=\"1.0\" encoding=\"UTF-8\"?><KDN>"
            "<session user = \"Jürgen &amp; &lt;Co&gt;\" contextProduct = \"Car &quot;Mk2&quot;\" "
            "contextProductId = \"ID-7\" >"
            "<rootFile>/data/Bügel &amp; Co.CATPart</rootFile><rootFile>/data/Top&lt;1&gt;.CATProduct</rootFile>"
            "<rootFile>/data/Bügel &amp; Co.CATPart</rootFile></session>"
            "<ht><LoadedParts></LoadedParts></ht><pdmnodecont><o key=\"K1\"></o></pdmnodecont></KDN>\n\n");
  EXPECT_EQ(Text.find("s3cr3t"), std::string::npos);

  // What the local restore reads, through the XML stand-in.
  CATIXMLDOMDocumentBuilder_var spBuilder;
  ::CreateCATIXMLDOMDocumentBuilder(CLSID_XML4C_DOM, spBuilder);
  CATIDOMDocument_var spDocument;
  CATListValCATUnicodeString None;
  ASSERT_EQ(S_OK, spBuilder->Parse(ExMapFile(KDNSavedClientSession::FileName).string().c_str(), spDocument, None, None));
  CATIDOMElement_var spRoot;
  spDocument->GetDocumentElement(spRoot);
  CATUnicodeString usTag;
  spRoot->GetTagName(usTag);
  EXPECT_EQ(usTag, "KDN");
  CATIDOMNodeList_var spSessions;
  spRoot->GetElementsByTagName("session", spSessions);
  CATIDOMNode_var spNode;
  spSessions->Item(0, spNode);
  CATIDOMElement_var spSession(spNode);
  CATUnicodeString usUser, usProduct;
  spSession->GetAttribute("user", usUser);
  spSession->GetAttribute("contextProduct", usProduct);
  EXPECT_EQ(usUser, "Jürgen & <Co>");
  EXPECT_EQ(usProduct, "Car \"Mk2\"");  // the line feed was dropped
  CATIDOMNodeList_var spRootFiles;
  spRoot->GetElementsByTagName("rootFile", spRootFiles);
  unsigned int iCount = 0;
  spRootFiles->GetLength(iCount);
  EXPECT_EQ(iCount, 3u);
  for (const char* pTag : {"ht", "pdmnodecont", "o"}) {
    CATIDOMNodeList_var spList;
    spRoot->GetElementsByTagName(pTag, spList);
    unsigned int iLength = 0;
    spList->GetLength(iLength);
    EXPECT_EQ(iLength, 1u) << pTag;
  }

  // Saving with documents asks the document services to save them.
  ASSERT_EQ(S_OK, KDNSavedClientSession::Save(TRUE));
  EXPECT_EQ(StandIns::SavedDocuments, 1);
}

TEST_F(SavedSession, AFailedStepKeepsThePreviousFile) {
  ASSERT_EQ(S_OK, KDNSavedClientSession::Save(FALSE));
  const std::string Before = SessionFile();
  ASSERT_FALSE(Before.empty());
  KDNGlobVarsUtil::SetContextProduct("Other", "ID-9");

  StartTracing("ON1");
  StandIns::FailLoadRegistry = true;
  HRESULT hr = KDNSavedClientSession::Save(FALSE);
  EXPECT_EQ(hr, E_FAIL);
  EXPECT_EQ(KDNGVErrorOf(hr), "");
  EXPECT_NE(Output().find("KDNPdmSessionUtil::SaveClientKdnSession -> caught error:'g_KDNLoadManager.WriteToXml'"),
            std::string::npos);
  EXPECT_EQ(SessionFile(), Before);

  StandIns::FailLoadRegistry = false;
  m_pCont->m_Fail = {"ToXml"};
  EXPECT_EQ(KDNSavedClientSession::Save(FALSE), E_FAIL);
  EXPECT_NE(Output().find("caught error:'"), std::string::npos);
  EXPECT_EQ(SessionFile(), Before);
  m_pCont->m_Fail.clear();

  // A folder that cannot be written: the old file stays, no temporary file is
  // left behind.
  if (geteuid() != 0) {
    chmod(m_ExMap.c_str(), 0500);
    EXPECT_EQ(KDNSavedClientSession::Save(FALSE), E_FAIL);
    chmod(m_ExMap.c_str(), 0700);
    EXPECT_EQ(SessionFile(), Before);
  }
  // In the place of the file stands a folder: the write fails and the
  // folder is left as it was.
  fs::rename(ExMapFile(KDNSavedClientSession::FileName), m_Folder / "previous");
  fs::create_directory(ExMapFile(KDNSavedClientSession::FileName));
  EXPECT_EQ(KDNSavedClientSession::Save(FALSE), E_FAIL);
  EXPECT_TRUE(fs::is_directory(ExMapFile(KDNSavedClientSession::FileName)));
  fs::remove(ExMapFile(KDNSavedClientSession::FileName));
  fs::rename(m_Folder / "previous", ExMapFile(KDNSavedClientSession::FileName));
  // Without an exchange folder nothing is written.
  RemoveCurrentSchema();
  EXPECT_EQ(KDNSavedClientSession::Save(FALSE), E_FAIL);
  InstallSchema();

  ASSERT_EQ(S_OK, KDNSavedClientSession::Save(FALSE));
  EXPECT_NE(SessionFile(), Before);
  std::vector<std::string> Names;
  for (const auto& Entry : fs::directory_iterator(m_ExMap)) Names.push_back(Entry.path().filename().string());
  EXPECT_EQ(Names, (std::vector<std::string>{KDNSavedClientSession::FileName}));
}

TEST_F(SavedSession, AWindowsUserWithoutNameIsTheLoginName) {
  m_SchemaXml.Replace(kSessionSettings, "<sessionSettings><passwordEncryption name=\"WinAuth\" "
                                        "windowsUserNameEnvVar=\"KDN_TEST_WINDOWS_USER\"/></sessionSettings>");
  InstallSchema();
  SetVar("KDN_TEST_WINDOWS_USER", nullptr);
  const struct passwd* pEntry = getpwuid(geteuid());
  ASSERT_NE(pEntry, nullptr);
  ASSERT_EQ(S_OK, KDNSavedClientSession::Save(FALSE));
  EXPECT_NE(SessionFile().find(std::string("<session user = \"") + pEntry->pw_name + "\""), std::string::npos);
}

TEST_F(SavedSession, DefaultServicesGiveTheSessionsRegistryAndNeedAWindowLayout) {
  // The session's load registry, with no root file.
  const KDNSavedClientSession::Services Registry = {&StandIns::GetRootFiles,
                                                    KDNSavedClientSession::DefaultServices().WriteLoadRegistryXml};
  KDNSavedClientSession::SetServices(&Registry);
  g_KDNLoadManager.CleanAllHashtables();
  CATUnicodeString usRegistryXml, usXml;
  ASSERT_EQ(S_OK, g_KDNLoadManager.WriteToXml(&usRegistryXml));
  ASSERT_EQ(S_OK, KDNSavedClientSession::ComposeSessionXml(CATListValCATUnicodeString(), usRegistryXml, &usXml));
  ASSERT_EQ(S_OK, KDNSavedClientSession::Save(FALSE));
  EXPECT_EQ(SessionFile(), usXml.ConvertToStdString() + "\n\n");
  EXPECT_NE(SessionFile().find("\" ></session><ht><PartNumberToPdmPart></PartNumberToPdmPart>"), std::string::npos);
  EXPECT_NE(SessionFile().find("</SurPlusInstanceNamesForPartNumber></ht><pdmnodecont></pdmnodecont></KDN>"),
            std::string::npos);
  EXPECT_EQ(KDNGVErrorOf(KDNSavedClientSession::ComposeSessionXml(CATListValCATUnicodeString(), "", nullptr)),
            "AssertionFailedERR_1003 pusXml != NULL");

  // The windows are those of CATIA's window layout: without one (no
  // application frame) the save fails and the previous file stays.
  KDNSavedClientSession::SetServices(nullptr);
  const std::string Before = SessionFile();
  EXPECT_EQ(E_FAIL, KDNSavedClientSession::Save(FALSE));
  EXPECT_EQ(Before, SessionFile());
}

}  // namespace
