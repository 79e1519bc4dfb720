// The checks and callbacks commands run around their actions: the left-over
// local session file before a load or an update, and the user's callback
// program after an update, with the document and PDM key of the current
// window handed over as single arguments.

#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <string>
#include <vector>

#include "CATApplicationFrame.h"
#include "CATDlgNotifyDriver.h"
#include "CATDocument.h"
#include "CATDocumentServices.h"
#include "CATFrmEditor.h"
#include "CATIDOMDocument.h"
#include "CATIEditor.h"
#include "CATMetaClass.h"
#include "CATSessionServices.h"
#include "KDNGlobVarsTestSupport.h"
#include "KDNGlobVarsUtil.h"
#include "KDNINodeAttributes.h"
#include "KDNIPdmNode.h"
#include "KDNIPdmNodeCont.h"
#include "KDNLinkedProductFake.h"
#include "KDNLoadManager.h"
#include "KDNPdmSessionUtil.h"
#include "KDNRecordingProgramTestSupport.h"
#include "KDNResponseXmlTestSupport.h"
#include "KDNSessionTestSupport.h"
#include "KDNSystemCallTestAccess.h"
#include "KDNTestSupport.h"
#include "KDNUserInterfaceUtil.h"

namespace {

using kdn_test::Outcome;

// Records the argument vectors of the programs started.
class ChecksProgramRecorder : public kdn_test::RecordingProgram {
 public:
  std::vector<std::vector<std::string>> Runs() { return RecordingProgram::Runs(true); }
};

// A root product whose link to the PDM window knows the PDM node of its
// CATIA file (none when null).
class ChecksRootProduct : public KDNLinkedProductFake {
  CATDeclareClass;

 public:
  static CATIProduct_var New(const KDNIPdmNode_var& spFileNode) {
    ChecksRootProduct* pProduct = new ChecksRootProduct;
    pProduct->m_spFileNode = spFileNode;
    return Hold(pProduct, "Root", "Root");
  }
  HRESULT CatiaFilePdmNodeExists(CATBoolean* pbExists, KDNIPdmNode_var* pspIPdmNode, CATBoolean) override {
    *pbExists = !!m_spFileNode ? TRUE : FALSE;
    if (pspIPdmNode) *pspIPdmNode = m_spFileNode;
    return S_OK;
  }

 private:
  KDNIPdmNode_var m_spFileNode;
};
CATImplementClass(ChecksRootProduct, Implementation, CATBaseUnknown, CATNull);
CATImplementBOA(CATIProduct, ChecksRootProduct);
CATImplementBOA(KDNILinkToKdn, ChecksRootProduct);

// A root product without a link to the PDM window.
class ChecksUnlinkedProduct : public KDNProductFake {
  CATDeclareClass;

 public:
  static CATIProduct_var New() { return Hold(new ChecksUnlinkedProduct, "Unlinked"); }
};
CATImplementClass(ChecksUnlinkedProduct, Implementation, CATBaseUnknown, CATNull);
CATImplementBOA(CATIProduct, ChecksUnlinkedProduct);

class ActionChecks : public KDNGlobVarsTest {
 protected:
  void SetUp() override {
    KDNGlobVarsTest::SetUp();
    CATDlgNotifyDriver::Reset();
    KDNSystemCallTestAccess::Install(&m_Programs);
  }
  void TearDown() override {
    KDNSystemCallTestAccess::Install(nullptr);
    CATApplicationFrame::DeleteFrame();
    Delete_Session("test");
    CATDlgNotifyDriver::Reset();
    KDNGlobVarsTest::TearDown();
  }

  // The minimal schema with these settings (and further elements), made
  // current.
  void UseSettings(const std::string& iSettings, const std::string& iElements = "") {
    m_SchemaXml = kdn_current_schema_test::SchemaXml();
    m_SchemaXml.Replace("/tmp/kdn-minimal-xmap", m_ExMap.string()).Add(kSessionSettings);
    m_SchemaXml.Add("<settings>" + iSettings + "</settings>");
    if (!iElements.empty()) m_SchemaXml.Add(iElements);
    InstallSchema();
  }
  static std::string Setting(const char* iName, const std::string& iValue) {
    return std::string("<setting name=\"") + iName + "\" value=\"" + kdn_response_xml::Escaped(iValue) + "\"/>";
  }

  // A document of the type saved under the path, shown in a new window (the
  // current one).
  static CATDocument* ShownDoc(const char* iType, const std::string& iPath) {
    CATDocument* pDocument = nullptr;
    EXPECT_EQ(CATDocumentServices::New(iType, pDocument), S_OK);
    if (!pDocument) return nullptr;
    EXPECT_EQ(CATDocumentServices::SaveAs(*pDocument, iPath.c_str()), S_OK);
    const CATIEditor_var spIEditor(pDocument);
    spIEditor->GetEditor()->CreateDefaultWindow();
    return pDocument;
  }
  // A PDM object node of the node model, keyed iKey.
  static KDNIPdmNode_var PdmNode(const std::string& iKey) {
    CATBaseUnknown* pNode = nullptr;
    HRESULT hr = ::CATInstantiateComponent("KDNPdmObjNode", IID_CATBaseUnknown, reinterpret_cast<void**>(&pNode));
    EXPECT_TRUE(SUCCEEDED(hr) && pNode);
    if (!pNode) return NULL_var;
    CATBaseUnknown_var spNode(pNode);
    pNode->Release();
    KDNINodeAttributes_var spINodeAttributes(spNode);
    EXPECT_TRUE(!!spINodeAttributes);
    if (!spINodeAttributes) return NULL_var;
    spINodeAttributes->SetKey(iKey.c_str());
    CATIDOMElement_var spElement = kdn_test::ParseRoot(kdn_response_xml::ObjectXml(iKey, "CAD").c_str());
    EXPECT_EQ(Outcome(spINodeAttributes->SetXmlElement(spElement)), "ok");
    return KDNIPdmNode_var(spNode);
  }

  ChecksProgramRecorder m_Programs;
};

using Args = std::vector<std::string>;

TEST_F(ActionChecks, LeftOverSessionFileIsDiscardedUnlessTheUserKeepsIt) {
  struct Row {
    const char* name;
    const char* quickSave;  // null: no setting
    bool file, script;
    int answer;  // queued for a box (-1: none)
    unsigned char continueAction;
    bool fileAfter;
    size_t boxes;
  } Rows[] = {
      {"no file", nullptr, false, false, -1, 1, false, 0},
      {"quick save on", "true", true, false, -1, 1, true, 0},
      {"quick save written otherwise", "TRUE", true, false, CATDlgNotifyDriver::No, 0, true, 1},
      {"answer No", nullptr, true, false, CATDlgNotifyDriver::No, 0, true, 1},
      {"answer Yes", "false", true, false, CATDlgNotifyDriver::Yes, 1, false, 1},
      {"box closed", nullptr, true, false, CATDlgNotifyDriver::Closed, 1, false, 1},
      {"script running: Yes without a box", nullptr, true, true, -1, 1, false, 0},
  };
  for (const Row& r : Rows) {
    SCOPED_TRACE(r.name);
    UseSettings(r.quickSave ? Setting("QuickSaveLocalKdnSession", r.quickSave) : "");
    std::filesystem::remove(ExMapFile("KDNSessionContent.kdn"));
    if (r.file) WriteExMapFile("KDNSessionContent.kdn", "<KDN/>");
    KDNGlobVarsUtil::SetScriptApiIsActive(r.script ? TRUE : FALSE);
    if (r.answer >= 0) CATDlgNotifyDriver::QueueAnswer(r.answer);

    unsigned char bContinue = 7;
    EXPECT_EQ(Outcome(KDNUserInterfaceUtil::CheckForKdnSessionContentFile("ContinueLoadDeleteLocalSession",
                                                                         &bContinue)),
              "ok");
    EXPECT_EQ(r.continueAction, bContinue);
    EXPECT_EQ(r.fileAfter, std::filesystem::exists(ExMapFile("KDNSessionContent.kdn")));
    const auto Boxes = CATDlgNotifyDriver::TakeShownBoxes();
    ASSERT_EQ(r.boxes, Boxes.size());
    if (!Boxes.empty()) {
      EXPECT_NE(std::string::npos, kdn_test::Narrow(Boxes[0].text).find("locally saved session"));
      EXPECT_EQ("Saved local session", kdn_test::Narrow(Boxes[0].title));
    }
    EXPECT_EQ(0, CATDlgNotifyDriver::QueuedAnswers());
    KDNGlobVarsUtil::SetScriptApiIsActive(FALSE);
  }
  EXPECT_EQ(Outcome(KDNUserInterfaceUtil::CheckForKdnSessionContentFile("P", nullptr)),
            kdn_test::kAssertionFailed + "pbContinueLoad != NULL");
}

TEST_F(ActionChecks, SessionFileCheckFailsWithoutAnExchangeFolder) {
  RemoveCurrentSchema();
  unsigned char bContinue = 0;
  EXPECT_NE(Outcome(KDNUserInterfaceUtil::CheckForKdnSessionContentFile("P", &bContinue)), "ok");
  EXPECT_EQ(1, bContinue);
  EXPECT_TRUE(CATDlgNotifyDriver::TakeShownBoxes().empty());
}

TEST_F(ActionChecks, NoCallbackProgramWithoutTheSetting) {
  for (const char* Settings : {"", "<setting name=\"OnAfterUpdateCB\" value=\"\"/>"}) {
    SCOPED_TRACE(Settings);
    UseSettings(Settings);
    EXPECT_EQ(Outcome(KDNUserInterfaceUtil::CallOnAfterUpdateCBIfNecessary()), "ok");
  }
  EXPECT_TRUE(m_Programs.Runs().empty());
}

// Without a window (batch mode has no layout; interactively no window is
// current) the callback gets the callback option only.
TEST_F(ActionChecks, CallbackWithoutWindowGetsTheCallbackOptionOnly) {
  UseSettings(Setting("OnAfterUpdateCB", "after-update \"fixed option\""));
  KDNGlobVarsUtil::SetUseBatchMode();
  EXPECT_EQ(Outcome(KDNUserInterfaceUtil::CallOnAfterUpdateCBIfNecessary()), "ok");
  KDNGlobVarsUtil::UnSetUseBatchMode();
  CATApplicationFrame::CreateFrame();
  EXPECT_EQ(Outcome(KDNUserInterfaceUtil::CallOnAfterUpdateCBIfNecessary()), "ok");
  const Args Expected = {"after-update", "fixed option", "-r", "OnAfterUpdateCB"};
  EXPECT_EQ(m_Programs.Runs(), std::vector<Args>({Expected, Expected}));
}

// The document's path and its PDM key come from the current window and the
// server: blanks, quotes and option-like text stay inside their argument.
TEST_F(ActionChecks, CallbackGetsTheDocumentAndItsPdmKeyAsSingleArguments) {
  UseSettings(Setting("OnAfterUpdateCB", "after-update"));
  CATApplicationFrame::CreateFrame();
  const std::string Path = ExMapFile("my part -r x.CATPart").string();
  const std::string Key = "K \"1\" -id other\\";
  struct Row {
    const char* name;
    bool pdmNode;
    Args expected;
  } Rows[] = {
      {"with PDM node", true, {"after-update", "-r", "OnAfterUpdateCB", "-f", Path, "-id", Key}},
      {"without PDM node", false, {"after-update", "-r", "OnAfterUpdateCB", "-f", Path}},
  };
  for (const Row& r : Rows) {
    SCOPED_TRACE(r.name);
    CATDocument* pDocument = ShownDoc("Part", Path);
    ASSERT_NE(pDocument, nullptr);
    pDocument->RemoveAllRoots();
    const CATIProduct_var spRoot = ChecksRootProduct::New(r.pdmNode ? PdmNode(Key) : KDNIPdmNode_var());
    pDocument->AddRoot(spRoot);
    EXPECT_EQ(Outcome(KDNUserInterfaceUtil::CallOnAfterUpdateCBIfNecessary()), "ok");
    const auto Runs = m_Programs.Runs();
    ASSERT_FALSE(Runs.empty());
    EXPECT_EQ(Runs.back(), r.expected);
    EXPECT_EQ(CATDocumentServices::Remove(*pDocument), S_OK);
  }
}

// Documents whose CATIA file the load registry does not know: the node
// model's product link finds no PDM node.
TEST_F(ActionChecks, CallbackOfDocumentsNotLoadedFromPdm) {
  UseSettings(Setting("OnAfterUpdateCB", "after-update"));
  CATApplicationFrame::CreateFrame();
  for (const char* Type : {"Part", "Product"}) {
    SCOPED_TRACE(Type);
    const std::string Path = ExMapFile(std::string("new ") + Type + ".CAT" + Type).string();
    CATDocument* pDocument = ShownDoc(Type, Path);
    ASSERT_NE(pDocument, nullptr);
    EXPECT_EQ(Outcome(KDNUserInterfaceUtil::CallOnAfterUpdateCBIfNecessary()), "ok");
    const auto Runs = m_Programs.Runs();
    ASSERT_FALSE(Runs.empty());
    EXPECT_EQ(Runs.back(), Args({"after-update", "-r", "OnAfterUpdateCB", "-f", Path}));
  }
  EXPECT_EQ(2u, m_Programs.Runs().size());
}

// A drawing has no root product: its own PDM file, which the load registry
// knows by the drawing's name and PDM class, gives the key.
TEST_F(ActionChecks, CallbackOfADrawingGetsThePdmKeyOfItsFile) {
  UseSettings(Setting("OnAfterUpdateCB", "after-update"),
              "<object name=\"CATDrawing\" displayName=\"Drawing\" icon=\"I_Kdn\"/>");
  ASSERT_EQ(S_OK, KDNStoreSession(
                      {{"CATProductType", "CATProduct"}, {"CATPartType", "CATPart"}, {"CATDrawingType", "CATDrawing"}}));
  CATApplicationFrame::CreateFrame();
  const std::string Path = ExMapFile("Sheet 1.CATDrawing").string();
  CATDocument* pDocument = ShownDoc("Drawing", Path);
  ASSERT_NE(pDocument, nullptr);

  // Not loaded from PDM: the path only.
  EXPECT_EQ(Outcome(KDNUserInterfaceUtil::CallOnAfterUpdateCBIfNecessary()), "ok");
  ASSERT_FALSE(m_Programs.Runs().empty());
  EXPECT_EQ(m_Programs.Runs().back(), Args({"after-update", "-r", "OnAfterUpdateCB", "-f", Path}));

  // Loaded from PDM: its file object is in the session's graph and the
  // load registry.
  KDNIPdmNodeCont_var spGraph;
  ASSERT_EQ(S_OK, KDNGlobVarsUtil::GetGlobalPdmNodeContainer(&spGraph));
  const std::string File = kdn_response_xml::ObjectXml(
      "DRW-1", "CATDrawing",
      kdn_response_xml::KdnInfoXml({{KDNPdmSessionUtil::GetFileNameAttr().ConvertToStdString(), "Sheet 1.CATDrawing"},
                                    {"KdnPdmFileObjInfo", "Sheet 1/CATDrawing"}}));
  const CATIDOMDocument_var spResponse = kdn_test::ParseDocument(
      ("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<response><function name=\"load\">" + File +
       "</function></response>")
          .c_str());
  CATListValCATBaseUnknown_var Objects;
  ASSERT_EQ(Outcome(spGraph->UpdatePdmGraph(spResponse, &Objects, nullptr, "function", FALSE, TRUE)), "ok");
  ASSERT_EQ(Objects.Size(), 1);
  const KDNIPdmNode_var spFile(Objects[1]);
  ASSERT_EQ(Outcome(g_KDNLoadManager.AddCatiaFilePdmItem(spFile, NULL, CATUnicodeString(), NULL_var, NULL)), "ok");
  EXPECT_EQ(Outcome(KDNUserInterfaceUtil::CallOnAfterUpdateCBIfNecessary()), "ok");
  EXPECT_EQ(m_Programs.Runs().back(), Args({"after-update", "-r", "OnAfterUpdateCB", "-f", Path, "-id", "DRW-1"}));
  g_KDNLoadManager.CleanAllHashtables();
  spGraph->Cleanup();
  KDNPdmSessionUtil::RemoveAllPdmSessionAttributes();
  EXPECT_EQ(CATDocumentServices::Remove(*pDocument), S_OK);
}

TEST_F(ActionChecks, CallbackIsNotStartedWhenTheDocumentsPdmNodeCannotBeDetermined) {
  UseSettings(Setting("OnAfterUpdateCB", "after-update"));
  CATApplicationFrame::CreateFrame();
  CATDocument* pDocument = ShownDoc("Part", ExMapFile("p.CATPart").string());
  ASSERT_NE(pDocument, nullptr);
  pDocument->RemoveAllRoots();
  const CATIProduct_var spRoot = ChecksUnlinkedProduct::New();
  pDocument->AddRoot(spRoot);
  EXPECT_EQ(kdn_test::ErrorKeyAndFirst(KDNUserInterfaceUtil::CallOnAfterUpdateCBIfNecessary()),
            "NoInterfaceERR_1002 spILinkToKdnOnRoot");
  EXPECT_TRUE(m_Programs.Runs().empty());
}

// A document without root product (its roots removed) gives the path only;
// a program that cannot be started leaves the result a success.
TEST_F(ActionChecks, CallbackOfADocumentWithoutRootProductAndAProgramThatDoesNotStart) {
  UseSettings(Setting("OnAfterUpdateCB", "after-update"));
  CATApplicationFrame::CreateFrame();
  const std::string Path = ExMapFile("p.CATPart").string();
  CATDocument* pDocument = ShownDoc("Part", Path);
  ASSERT_NE(pDocument, nullptr);
  pDocument->RemoveAllRoots();
  EXPECT_EQ(Outcome(KDNUserInterfaceUtil::CallOnAfterUpdateCBIfNecessary()), "ok");
  EXPECT_EQ(m_Programs.Runs(), std::vector<Args>({{"after-update", "-r", "OnAfterUpdateCB", "-f", Path}}));

  KDNSystemCallTestAccess::Install(nullptr);
  UseSettings(Setting("OnAfterUpdateCB", (m_Folder / "no such program").string()));
  EXPECT_EQ(Outcome(KDNUserInterfaceUtil::CallOnAfterUpdateCBIfNecessary()), "ok");
}

}  // namespace
