// The saved client session: the file format, read back with the XML
// stand-in, and the safe replacement of the previous file. The root files
// are the documents of real windows of the application frame's layout, the
// load registry the session's.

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
#include "KDNDocUtilTestFixture.h"
#include "KDNGlobVarsFakes.h"
#include "KDNGlobVarsTestSupport.h"
#include "KDNGlobVarsUtil.h"
#include "KDNPdmSessionUtil.h"
#include "KDNLoadManager.h"
#include "KDNLoadRegistryTestSupport.h"
#include "KDNSavedClientSession.h"

namespace {

namespace fs = std::filesystem;

class SavedSession : public KDNDocUtilTest {
 protected:
  void SetUp() override {
    KDNDocUtilTest::SetUp();
    Interactive();
    g_KDNLoadManager.CleanAllHashtables();
    m_pCont = KDNGVFakePdmNodeCont::New();
    DocOpenGlobal::s_spPdmNodeCont = m_pCont;
    m_pCont->Release();
  }
  void TearDown() override {
    DocOpenGlobal::s_spPdmNodeCont = NULL_var;
    g_KDNLoadManager.CleanAllHashtables();
    KDNPdmSessionUtil::ClearSessionLoginInformation();
    KDNDocUtilTest::TearDown();
  }
  std::string SessionFile() { return ReadExMapFile(KDNSavedClientSession::FileName); }
  // The session's load registry as it is saved.
  static std::string RegistryXml() {
    CATUnicodeString usXml;
    EXPECT_EQ(S_OK, g_KDNLoadManager.WriteToXml(&usXml));
    return usXml.ConvertToStdString();
  }
  // A document saved under the name in the folder "data" beside the
  // exchange folder, shown in a window.
  CATDocument* ShownDoc(const char* iType, const char* iName) {
    std::filesystem::create_directories(m_Folder / "data");
    CATDocument* pDocument = SavedDoc(iType, (m_Folder / "data" / iName).string());
    if (pDocument) EXPECT_NE(nullptr, ShowInWindow(pDocument));
    return pDocument;
  }

  KDNGVFakePdmNodeCont* m_pCont = nullptr;
};

TEST_F(SavedSession, FileHoldsSessionRegistryAndNodesAndReadsBack) {
  setenv("KDN_TEST_SOAP_CLIENT", "client", 1);  // restored after the test
  InstallSchema();
  ASSERT_EQ(S_OK, KDNPdmSessionUtil::SetSessionLoginInformation("Jürgen & <Co>", "s3cr3t&pw", "<login/>", "Aras",
                                                                "InnovatorSolutions"));
  KDNGlobVarsUtil::SetContextProduct("Car \"Mk2\"\n", "ID-7");
  // Three windows: a part, a product, the part again.
  CATDocument* pPart = ShownDoc("Part", "Bügel & Co.CATPart");
  ShownDoc("Product", "Top<1>.CATProduct");
  ASSERT_NE(nullptr, ShowInWindow(pPart));
  ASSERT_EQ(S_OK, kdn_loadreg_test::Restore({{"PartNumberToPdmPart", "PN-1", "K1"}}));
  m_pCont->m_usXml = "<o key=\"K1\"></o>";

  ASSERT_EQ(S_OK, KDNSavedClientSession::Save(FALSE));
  const std::string Text = SessionFile();
  const std::string Folder = (m_Folder / "data").string();
  EXPECT_EQ(Text,
            "<?xml version=\"1.0\" encoding=\"UTF-8\"?><KDN>"
            "<session user = \"Jürgen &amp; &lt;Co&gt;\" contextProduct = \"Car &quot;Mk2&quot;\" "
            "contextProductId = \"ID-7\" >"
            "<rootFile>" + Folder + "/Bügel &amp; Co.CATPart</rootFile><rootFile>" + Folder +
                "/Top&lt;1&gt;.CATProduct</rootFile><rootFile>" + Folder + "/Bügel &amp; Co.CATPart</rootFile>"
                "</session>" + RegistryXml() + "<pdmnodecont><o key=\"K1\"></o></pdmnodecont></KDN>\n\n");
  EXPECT_NE(Text.find("<htStrAttr key= \"PN-1\" value = \"K1\" />"), std::string::npos);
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

  // Saving with documents saves the documents of the windows.
  pPart->SetDirty(TRUE);
  ASSERT_EQ(S_OK, KDNSavedClientSession::Save(TRUE));
  EXPECT_FALSE(pPart->IsDirty());
}

TEST_F(SavedSession, AFailedStepKeepsThePreviousFile) {
  ASSERT_EQ(S_OK, KDNSavedClientSession::Save(FALSE));
  const std::string Before = SessionFile();
  ASSERT_FALSE(Before.empty());
  KDNGlobVarsUtil::SetContextProduct("Other", "ID-9");

  StartTracing("ON1");
  // A key with a control character cannot be written into the registry's
  // element.
  ASSERT_EQ(S_OK, g_KDNLoadManager.SetCatiaAttr("bad\x01key", "Name", "Value"));
  HRESULT hr = KDNSavedClientSession::Save(FALSE);
  EXPECT_EQ(hr, E_FAIL);
  EXPECT_EQ(KDNGVErrorOf(hr), "");
  EXPECT_NE(Output().find("KDNPdmSessionUtil::SaveClientKdnSession -> caught error:'Internal error: the condition "
                          "LmEscapeForXml"),
            std::string::npos);
  EXPECT_EQ(SessionFile(), Before);

  g_KDNLoadManager.CleanAllHashtables();
  m_pCont->m_Fail = {"ToXml"};
  EXPECT_EQ(KDNSavedClientSession::Save(FALSE), E_FAIL);
  EXPECT_NE(Output().find("caught error:'"), std::string::npos);
  EXPECT_EQ(SessionFile(), Before);
  m_pCont->m_Fail.clear();

  // A folder that cannot be written: the old file stays, no temporary file is
  // left behind, and the failure names the file for the user.
  const std::string NotSaved =
      "KDNMessageUtil.LocalSaveSessionNotSaved_1561 " + ExMapFile(KDNSavedClientSession::FileName).string();
  if (geteuid() != 0) {
    chmod(m_ExMap.c_str(), 0500);
    EXPECT_EQ(kdn_test::Outcome(KDNSavedClientSession::Save(FALSE)), NotSaved);
    chmod(m_ExMap.c_str(), 0700);
    EXPECT_EQ(SessionFile(), Before);
  }
  // In the place of the file stands a folder: the write fails and the
  // folder is left as it was.
  fs::rename(ExMapFile(KDNSavedClientSession::FileName), m_Folder / "previous");
  fs::create_directory(ExMapFile(KDNSavedClientSession::FileName));
  EXPECT_EQ(kdn_test::Outcome(KDNSavedClientSession::Save(FALSE)), NotSaved);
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

// A never-saved part is listed by its bare storage name, and only a save
// with documents puts it into the exchange folder first; a window of a
// process lists no root file.
TEST_F(SavedSession, NewPartsAreSavedIntoTheExchangeFolderOnlyWithDocuments) {
  CATDocument* pPart = NewDoc("Part");
  ASSERT_NE(nullptr, pPart);
  ASSERT_NE(nullptr, ShowInWindow(pPart));
  CATDocument* pProcess = NewDoc("Process");
  ASSERT_NE(nullptr, pProcess);
  ASSERT_NE(nullptr, ShowInWindow(pProcess));
  const std::string Name = Storage(pPart);
  ASSERT_EQ(Name.find('/'), std::string::npos);

  ASSERT_EQ(S_OK, KDNSavedClientSession::Save(FALSE));
  EXPECT_NE(SessionFile().find("<rootFile>" + Name + "</rootFile></session>"), std::string::npos);
  EXPECT_NE(SessionFile().find("\" ><rootFile>"), std::string::npos);  // the process is not listed
  EXPECT_FALSE(fs::exists(ExMapFile(Name.c_str())));

  ASSERT_EQ(S_OK, KDNSavedClientSession::Save(TRUE));
  EXPECT_TRUE(fs::exists(ExMapFile(Name.c_str())));
  EXPECT_EQ(Storage(pPart), ExMapPath(Name.c_str()));
  const std::string Text = SessionFile();
  EXPECT_NE(Text.find("\" ><rootFile>" + ExMapPath(Name.c_str()) + "</rootFile></session>"), std::string::npos);
  EXPECT_EQ(Text.find("CATProcess"), std::string::npos);
}

// The root files are those of CATIA's window layout: without one (no
// application frame) the save fails and the previous file stays. Without a
// window the file holds no root file.
TEST_F(SavedSession, TheRootFilesNeedAWindowLayout) {
  CATUnicodeString usXml;
  ASSERT_EQ(S_OK, KDNSavedClientSession::ComposeSessionXml(CATListValCATUnicodeString(), RegistryXml().c_str(), &usXml));
  ASSERT_EQ(S_OK, KDNSavedClientSession::Save(FALSE));
  EXPECT_EQ(SessionFile(), usXml.ConvertToStdString() + "\n\n");
  EXPECT_NE(SessionFile().find("\" ></session><ht><PartNumberToPdmPart></PartNumberToPdmPart>"), std::string::npos);
  EXPECT_NE(SessionFile().find("</SurPlusInstanceNamesForPartNumber></ht><pdmnodecont></pdmnodecont></KDN>"),
            std::string::npos);
  EXPECT_EQ(KDNGVErrorOf(KDNSavedClientSession::ComposeSessionXml(CATListValCATUnicodeString(), "", nullptr)),
            "AssertionFailedERR_1003 pusXml != NULL");

  const std::string Before = SessionFile();
  CATApplicationFrame::DeleteFrame();
  EXPECT_EQ(E_FAIL, KDNSavedClientSession::Save(FALSE));
  EXPECT_EQ(Before, SessionFile());
}

}  // namespace
