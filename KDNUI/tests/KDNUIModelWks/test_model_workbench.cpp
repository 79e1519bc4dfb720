// The part and drawing workbench: its ten header classes (name, catalogue,
// copy), their rules over the kinds of current window, the session's state,
// the schema's method actions and the PDM objects of the part edited in
// context, and the add-in with its headers, records and toolbar.

#include <gtest/gtest.h>

#include <functional>
#include <iostream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "CATAfrWorkbenchSetup.h"
#include "CATApplication.h"
#include "CATApplicationFrame.h"
#include "CATCmdContainer.h"
#include "CATCmdStarter.h"
#include "CATCommandHeader.h"
#include "CATDlgNotifyDriver.h"
#include "CATDocument.h"
#include "CATDocumentServices.h"
#include "CATFrmEditor.h"
#include "CATFrmLayout.h"
#include "CATFrmWindow.h"
#include "CATIDRWFRAMEAddin.h"
#include "CATIEditor.h"
#include "CATIPrtWksAddin.h"
#include "CATPathElement.h"
#include "KDNDebugUtil.h"
#include "KDNDocUtil.h"
#include "KDNEventPublisherObject.h"
#include "KDNGlobVarsFakes.h"
#include "KDNGlobVarsTestSupport.h"
#include "KDNGlobVarsUtil.h"
#include "KDNModWksCheckCadLinksCmdHdr.h"
#include "KDNModWksCheckInCmdHdr.h"
#include "KDNModWksCheckOutCmdHdr.h"
#include "KDNModWksDuplicateCmdHdr.h"
#include "KDNModWksDuplicateDeleteCmdHdr.h"
#include "KDNModWksDuplicateSupersedeCmdHdr.h"
#include "KDNModWksOpenInArasCmdHdr.h"
#include "KDNModWksOpenRelatedDrawingsCmdHdr.h"
#include "KDNModWksPropertiesCmdHdr.h"
#include "KDNModWksSetPdmTypeCmdHdr.h"
#include "KDNSchemaUtil.h"
#include "KDNLoadManager.h"
#include "KDNPdmGraphUtil.h"
#include "KDNPdmSessionUtil.h"
#include "KDNResponseXmlTestSupport.h"
#include "KDNSessionTestSupport.h"
#include "KDNTestSupport.h"
#include "KDNTraceTestSupport.h"
#include "KDNUiTestNodes.h"

// The product a user edits in the context of an assembly: its link names the
// PDM part object and file object given.
class ModWksEditedProduct : public KDNLinkedProductFake {
  CATDeclareClass;

 public:
  static CATIProduct_var New(const KDNIPdmObjNode_var& spPart, const KDNIPdmObjNode_var& spFile) {
    ModWksEditedProduct* pProduct = new ModWksEditedProduct;
    pProduct->m_spPart = spPart;
    pProduct->m_spFile = spFile;
    return Hold(pProduct, "MW-EDITED-1", "MW-EDITED-1");
  }
  HRESULT CorrespondingPdmNodesExist(CATBoolean* pbExist, KDNIPdmRelNode_var*, KDNIPdmObjNode_var* pspPart,
                                     KDNIPdmObjNode_var* pspFile) override {
    *pbExist = !!m_spPart || !!m_spFile ? TRUE : FALSE;
    if (pspPart) *pspPart = m_spPart;
    if (pspFile) *pspFile = m_spFile;
    return S_OK;
  }

 private:
  KDNIPdmObjNode_var m_spPart, m_spFile;
};
CATImplementClass(ModWksEditedProduct, Implementation, CATBaseUnknown, CATNull);
CATImplementBOA(CATIProduct, ModWksEditedProduct);
CATImplementBOA(KDNILinkToKdn, ModWksEditedProduct);

namespace {

std::string State(const CATCommandHeader* pHeader) { return pHeader->IsAvailable() ? "available" : "unavailable"; }

class ModelWorkbench : public KDNGlobVarsTest {
 protected:
  void SetUp() override {
    KDNGlobVarsTest::SetUp();
    CATApplicationFrame::CreateFrame();
    CATDlgNotifyDriver::Reset();
    m_pPublisher = KDNEventPublisherObject::CreateEventPublisherObject();
  }
  void TearDown() override {
    for (CATCommandHeader* pHeader : m_Headers) pHeader->Release();
    m_Headers.clear();
    KDNGlobVarsUtil::SetAsyncPdmRequest(KDNIAsyncPdmRequest_var(), "");
    KDNGlobVarsUtil::SetLoginOk(FALSE);
    if (CATFrmLayout* pLayout = CATFrmLayout::GetCurrentLayout()) {
      const CATListPtrCATFrmWindow Windows = pLayout->GetWindowList();
      for (int i = 1; i <= Windows.Size(); i++) Windows[i]->DeleteWindow();
    }
    for (CATDocument* pDocument : m_Documents) CATDocumentServices::Remove(*pDocument);
    m_Documents.clear();
    CATApplication::MainApplication()->RunUntilIdle();
    CATApplicationFrame::DeleteFrame();
    CATDlgNotifyDriver::Reset();
    KDNGlobVarsTest::TearDown();
  }
  void ShowDocument(const char* pcType) {
    CATDocument* pDocument = nullptr;
    ASSERT_EQ(S_OK, CATDocumentServices::New(pcType, pDocument));
    m_Documents.push_back(pDocument);
    CATFrmWindow* pWindow = CATIEditor_var(pDocument)->GetEditor()->CreateDefaultWindow();
    CATFrmLayout::GetCurrentLayout()->SetCurrentWindow(pWindow);
  }
  // The headers declared since iBefore, taken over by the test.
  void TakeNewHeaders(const std::vector<std::string>& iBefore) {
    for (const std::string& Id : CATCommandHeader::GetDeclaredIds()) {
      if (std::find(iBefore.begin(), iBefore.end(), Id) != iBefore.end()) continue;
      CATCommandHeader* pHeader = nullptr;
      if (SUCCEEDED(CATAfrGetCommandHeader(Id.c_str(), pHeader))) m_Headers.push_back(pHeader);
    }
  }
  KDNEventPublisherObject* m_pPublisher = nullptr;
  std::vector<CATCommandHeader*> m_Headers;
  std::vector<CATDocument*> m_Documents;
};

#define MW_ROW(Class, Resource) \
  { #Class, [](const char* iId) -> KDNCmdHdr* { return new Class(iId, "KDNTestCmd"); }, Resource }

struct ModelRow {
  const char* pcClass;
  std::function<KDNCmdHdr*(const char*)> Make;
  const char* pcResource;
};

const std::vector<ModelRow>& ModelRows() {
  static const std::vector<ModelRow> s_Rows = {
      MW_ROW(KDNModWksPropertiesCmdHdr, "KDNPropertiesCmdHdr"),
      MW_ROW(KDNModWksCheckInCmdHdr, "KDNUI"),
      MW_ROW(KDNModWksCheckOutCmdHdr, "KDNUI"),
      MW_ROW(KDNModWksDuplicateCmdHdr, "KDNUI"),
      MW_ROW(KDNModWksDuplicateDeleteCmdHdr, "KDNUI"),
      MW_ROW(KDNModWksDuplicateSupersedeCmdHdr, "KDNUI"),
      MW_ROW(KDNModWksCheckCadLinksCmdHdr, "KDNUI"),
      MW_ROW(KDNModWksOpenRelatedDrawingsCmdHdr, "KDNUI"),
      MW_ROW(KDNModWksOpenInArasCmdHdr, "KDNUI"),
      MW_ROW(KDNModWksSetPdmTypeCmdHdr, "KDNUI"),
  };
  return s_Rows;
}

// The duplicate, web-client and set-PDM-type headers, each under its short
// name; the caller's list releases them.
struct DocumentHeaders {
  std::vector<std::pair<std::string, KDNCmdHdr*>> Columns;
  // The short names of the headers available now, "-" for none.
  std::string Available() const {
    std::string Text;
    for (const auto& Column : Columns)
      if (Column.second->IsAvailable()) Text += std::string(Text.empty() ? "" : " ") + Column.first;
    return Text.empty() ? std::string("-") : Text;
  }
};

// At the end of a row: the load registry and the session go.
struct RegistryCleanup {
  ~RegistryCleanup() {
    g_KDNLoadManager.CleanAllHashtables();
    KDNClearTestSession();
  }
};

DocumentHeaders MakeDocumentHeaders(std::vector<CATCommandHeader*>* pHeaders) {
  DocumentHeaders Headers;
  for (const ModelRow& Row : ModelRows()) {
    const std::string Class = Row.pcClass;
    if (Class.find("Duplicate") == std::string::npos && Class.find("OpenInAras") == std::string::npos &&
        Class.find("SetPdmType") == std::string::npos)
      continue;
    KDNCmdHdr* pHeader = Row.Make("KDNModelTestCmdHdr");
    pHeaders->push_back(pHeader);
    Headers.Columns.emplace_back(Class.substr(9, Class.size() - 15), pHeader);
  }
  return Headers;
}

// The classes' shape, and their rules over the windows: the available
// headers per step.
TEST_F(ModelWorkbench, ClassesAndRulesOverTheWindows) {
  std::vector<std::pair<std::string, KDNCmdHdr*>> Columns;
  for (const ModelRow& Row : ModelRows()) {
    SCOPED_TRACE(Row.pcClass);
    KDNCmdHdr* pHeader = Row.Make("KDNModelTestCmdHdr");
    m_Headers.push_back(pHeader);
    EXPECT_STREQ(pHeader->IsA(), Row.pcClass);
    EXPECT_EQ(pHeader->GetResourceFile(0).GetStdString(), Row.pcResource);
    EXPECT_EQ(pHeader->GetResourceFile(1).GetStdString(), "KDNCmdHdr");
    EXPECT_EQ(State(pHeader), "unavailable");
    std::string Name = std::string(Row.pcClass).substr(9);
    Columns.emplace_back(Name.substr(0, Name.size() - 6), pHeader);
  }
  const auto Available = [&Columns] {
    std::string Text;
    for (const auto& Column : Columns)
      if (Column.second->IsAvailable()) Text += std::string(Text.empty() ? "" : " ") + Column.first;
    return Text.empty() ? std::string("-") : Text;
  };
  std::vector<std::string> Seen;
  const auto Step = [&](const std::string& iName) { Seen.push_back(iName + ": " + Available()); };
  m_pPublisher->DispatchLoginOkCallback();
  Step("logged in, no window");
  for (const char* pcType : {"CATProduct", "CATPart", "CATDrawing"}) {
    ShowDocument(pcType);
    m_pPublisher->DispatchLoginOkCallback();
    Step(std::string("new ") + pcType);
  }
  KDNGVFakeAsyncRequest* pRequest = KDNGVFakeAsyncRequest::New();
  KDNGlobVarsUtil::SetAsyncPdmRequest(KDNIAsyncPdmRequest_var(pRequest), "test");
  pRequest->Release();
  m_pPublisher->DispatchAsyncPdmRequestBeginCallback();
  Step("request running");
  KDNGlobVarsUtil::SetAsyncPdmRequest(KDNIAsyncPdmRequest_var(), "test");
  // A macro running through the script interface keeps them off as well.
  KDNGlobVarsUtil::SetScriptApiIsActive(TRUE);
  m_pPublisher->DispatchLoginOkCallback();
  Step("script running");
  KDNGlobVarsUtil::SetScriptApiIsActive(FALSE);
  m_pPublisher->DispatchLoginOkCallback();
  Step("script ended");
  m_pPublisher->DispatchLoginExpiredCallback();
  Step("logged out");
  // A document PDM does not know: no duplicate, no web client, set PDM type;
  // check-in and check-out find no nodes.
  EXPECT_EQ(Seen, (std::vector<std::string>{
                      "logged in, no window: -",
                      "new CATProduct: Properties SetPdmType",
                      "new CATPart: Properties CheckCadLinks OpenRelatedDrawings SetPdmType",
                      "new CATDrawing: Properties CheckCadLinks SetPdmType",
                      "request running: -",
                      "script running: -",
                      "script ended: Properties CheckCadLinks SetPdmType",
                      "logged out: -",
                  }));
  // A copy is evaluated by its class's rule at once.
  m_pPublisher->DispatchLoginOkCallback();
  CATCommandHeader* pCopy = Columns[0].second->Clone();
  m_Headers.push_back(pCopy);
  EXPECT_STREQ(pCopy->IsA(), "KDNModWksPropertiesCmdHdr");
  EXPECT_EQ(State(pCopy), "available");
}

// "do_not_execute" for one class's rule keeps that header's state through the
// events; the other classes judge the window as ever.
TEST_F(ModelWorkbench, MethodActionDoNotExecuteKeepsTheState) {
  m_SchemaXml.Add(
      "<methods><method name=\"KDNModWksPropertiesCmdHdr::SetAvailability\" action=\"do_not_execute\"/></methods>");
  InstallSchema();
  ShowDocument("CATProduct");
  KDNCmdHdr* pProperties = new KDNModWksPropertiesCmdHdr("KDNModelTestCmdHdr", "KDNTestCmd");
  m_Headers.push_back(pProperties);
  KDNCmdHdr* pSetPdmType = new KDNModWksSetPdmTypeCmdHdr("KDNModelTestCmdHdr", "KDNTestCmd");
  m_Headers.push_back(pSetPdmType);
  m_pPublisher->DispatchLoginOkCallback();
  EXPECT_EQ(State(pProperties), "unavailable") << "the base rule's state at construction stays";
  EXPECT_EQ(State(pSetPdmType), "available");
  m_pPublisher->DispatchLoginExpiredCallback();
  EXPECT_EQ(State(pSetPdmType), "unavailable");
}

// Every class asks the method table under its own class name: with each
// name set to "execute_with_additional_logs", each rule tells its progress
// under its own name, and no name is told for another class.
TEST_F(ModelWorkbench, EveryClassAsksTheMethodTableUnderItsOwnName) {
  std::string Methods = "<methods>";
  std::set<std::string> Expected;
  for (const ModelRow& Row : ModelRows()) {
    const std::string Method = std::string(Row.pcClass) + "::SetAvailability";
    Methods += "<method name=\"" + Method + "\" action=\"execute_with_additional_logs\"/>";
    Expected.insert(Method);
  }
  m_SchemaXml.Add(Methods + "</methods>");
  InstallSchema();
  ShowDocument("CATProduct");
  for (const ModelRow& Row : ModelRows()) m_Headers.push_back(Row.Make("KDNModelTestCmdHdr"));

  const std::string Output = kdn_test::TracedOutput("ON1", [&] { m_pPublisher->DispatchLoginOkCallback(); });
  EXPECT_EQ(kdn_test::ScopesBeforeMarker(Output, "KDNModWks", " -> before try/catch block"), Expected);
}

// Check-in and check-out judge the part the user edits in context, at once
// when it becomes UI-active: the file object decides first and the part
// object is the fallback, for the action's presence in the schema class and
// for the permission each on its own.
TEST_F(ModelWorkbench, CheckInAndOutFollowTheFileObjectThenThePartObject) {
  m_SchemaXml.Add(
      "<object name=\"MwFileWith\" displayName=\"MwFileWith\" icon=\"I_F\"><contextAction name=\"CheckIn\"/>"
      "<contextAction name=\"CheckOut\"/></object>"
      "<object name=\"MwFileWithout\" displayName=\"MwFileWithout\" icon=\"I_F\"/>"
      "<object name=\"MwPartWith\" displayName=\"MwPartWith\" icon=\"I_P\"><contextAction name=\"CheckIn\"/>"
      "<contextAction name=\"CheckOut\"/></object>"
      "<object name=\"MwPartWithout\" displayName=\"MwPartWithout\" icon=\"I_P\"/>");
  InstallSchema();
  ShowDocument("CATPart");
  CATFrmEditor* pEditor = CATFrmLayout::GetCurrentLayout()->GetCurrentWindow()->GetEditor();
  KDNCmdHdr* pCheckIn = new KDNModWksCheckInCmdHdr("KDNModelTestCmdHdr", "KDNTestCmd");
  m_Headers.push_back(pCheckIn);
  KDNCmdHdr* pCheckOut = new KDNModWksCheckOutCmdHdr("KDNModelTestCmdHdr", "KDNTestCmd");
  m_Headers.push_back(pCheckOut);
  m_pPublisher->DispatchLoginOkCallback();
  EXPECT_EQ(State(pCheckIn) + " " + State(pCheckOut), "unavailable unavailable") << "a new part knows no PDM nodes";

  // A node of the class, allowing check-in and check-out as given (null for
  // no class).
  int iKey = 0;
  const auto Node = [&iKey](const char* pcClass, bool bAllowed) {
    if (!pcClass) return KDNIPdmObjNode_var();
    const char* pcAllowed = bAllowed ? "true" : "false";
    const KDNIPdmObjNode_var spNode = kdn_ui_test::ModelObjNode(
        "MW-" + std::to_string(++iKey), pcClass, {{"KdnIsCheckInAllowed", pcAllowed}, {"KdnIsCheckOutAllowed", pcAllowed}});
    CATBaseUnknown_var spBase(spNode);
    EXPECT_EQ(KDNSchemaUtil::UpdateNodeSchemaPtr(&spBase), S_OK);
    return spNode;
  };
  const struct {
    const char* pcName;
    const char* pcFileClass;
    bool bFileAllows;
    const char* pcPartClass;
    bool bPartAllows;
    const char* pcExpected;
  } Cases[] = {
      {"file enables and allows", "MwFileWith", true, nullptr, false, "available"},
      {"file class without the action, part enables and allows", "MwFileWithout", true, "MwPartWith", true,
       "available"},
      {"file enables but refuses, part allows", "MwFileWith", false, "MwPartWith", true, "available"},
      {"file enables but refuses, part class without the action allows", "MwFileWith", false, "MwPartWithout", true,
       "available"},
      {"file and part refuse", "MwFileWith", false, "MwPartWith", false, "unavailable"},
      {"neither class has the action", "MwFileWithout", true, "MwPartWithout", true, "unavailable"},
      {"file refuses, no part", "MwFileWith", false, nullptr, false, "unavailable"},
      {"no PDM nodes", nullptr, false, nullptr, false, "unavailable"},
  };
  for (const auto& c : Cases) {
    SCOPED_TRACE(c.pcName);
    const CATIProduct_var spEdited = ModWksEditedProduct::New(Node(c.pcPartClass, c.bPartAllows),
                                                             Node(c.pcFileClass, c.bFileAllows));
    CATPathElement* pPath = new CATPathElement();
    pPath->AddChildElement(CATBaseUnknown_var(spEdited));
    // No session event: the change of the UI-active object alone.
    pEditor->SetUIActiveObject(pPath);
    pPath->Release();
    EXPECT_EQ(State(pCheckIn), c.pcExpected);
    EXPECT_EQ(State(pCheckOut), c.pcExpected);
  }
  pEditor->SetUIActiveObject(nullptr);
}

// A drawing PDM knows (its file object is the one the load registry holds
// under the drawing's name): the duplicate headers are offered, set PDM type
// is not, and the web client is offered when the file object's class has
// that context action.
TEST_F(ModelWorkbench, ADrawingKnownToPdmOffersDuplicateAndTheWebClientByItsClass) {
  m_SchemaXml.Add(
      "<object name=\"MwSheetWeb\" displayName=\"MwSheetWeb\" icon=\"I_F\"><contextAction name=\"OpenInAras\"/>"
      "</object><object name=\"MwSheetPlain\" displayName=\"MwSheetPlain\" icon=\"I_F\"/>");
  InstallSchema();
  // The session maps CATIA drawings to the class of the row.
  const auto StoreSession = [](const char* pcDrawingClass) {
    return KDNStoreSession({{"CatiaFileType", "CATPart"},
                            {"CATPartType", "CATPart"},
                            {"CATProductType", "CATProduct"},
                            {"CATDrawingType", pcDrawingClass}});
  };
  ASSERT_EQ(S_OK, StoreSession("MwSheetWeb"));
  RegistryCleanup Cleanup;
  const DocumentHeaders Headers = MakeDocumentHeaders(&m_Headers);
  const auto Available = [&Headers] { return Headers.Available(); };
  CATDocument* pDrawing = nullptr;
  ASSERT_EQ(S_OK, CATDocumentServices::New("CATDrawing", pDrawing));
  m_Documents.push_back(pDrawing);
  ASSERT_EQ(S_OK, CATDocumentServices::SaveAs(*pDrawing, ExMapFile("Sheet.CATDrawing").c_str()));
  CATFrmLayout::GetCurrentLayout()->SetCurrentWindow(CATIEditor_var(pDrawing)->GetEditor()->CreateDefaultWindow());
  m_pPublisher->DispatchLoginOkCallback();
  EXPECT_EQ(Available(), "SetPdmType") << "not yet in PDM";

  const struct {
    const char* pcKey;
    const char* pcClass;
    const char* pcAvailable;
  } Rows[] = {{"MS1", "MwSheetWeb", "Duplicate DuplicateDelete DuplicateSupersede OpenInAras"},
              {"MS2", "MwSheetPlain", "Duplicate DuplicateDelete DuplicateSupersede"}};
  namespace rx = kdn_response_xml;
  for (const auto& Row : Rows) {
    SCOPED_TRACE(Row.pcClass);
    KDNClearTestSession();
    ASSERT_EQ(S_OK, StoreSession(Row.pcClass));
    const std::string Response =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<response><function name=\"seed\">" +
        rx::ObjectXml(Row.pcKey, Row.pcClass,
                      rx::KdnInfoXml({{KDNPdmSessionUtil::GetFileNameAttr().ConvertToStdString(), "Sheet.CATDrawing"},
                                      {"KdnPdmFileObjInfo", std::string("Sheet/") + Row.pcClass}})) +
        "</function></response>";
    CATListValCATBaseUnknown_var Nodes;
    ASSERT_EQ("ok", kdn_test::Outcome(
                        KDNPdmGraphUtil::UpdatePdmGraph(kdn_test::ParseDocument(Response.c_str()), &Nodes, nullptr)));
    ASSERT_EQ(1, Nodes.Size());
    ASSERT_EQ("ok", kdn_test::Outcome(g_KDNLoadManager.AddCatiaFilePdmItem(KDNIPdmNode_var(Nodes[1]), NULL, "",
                                                                          NULL_var, NULL)));
    m_pPublisher->DispatchLoginOkCallback();
    EXPECT_EQ(Available(), Row.pcAvailable);
  }
}

// With the BOM part structure a part document whose PDM part is known but
// whose file object is not is no document of PDM: the duplicate headers and
// the web client are not offered, set PDM type is.
TEST_F(ModelWorkbench, APartDocumentKnownOnlyByItsPdmPartIsNoDocumentOfPdm) {
  m_SchemaXml.Add(
      "<partClasses baseClassName=\"Part\"><partClassName name=\"Component\" canHaveSubParts=\"false\"/>"
      "</partClasses><object name=\"Component\" displayName=\"Component\" icon=\"I_P\">"
      "<contextAction name=\"OpenInAras\"/></object>"
      "<object name=\"MwPartFile\" displayName=\"MwPartFile\" icon=\"I_F\"/>");
  InstallSchema();
  KDNPdmSessionUtil::RemoveAllPdmSessionAttributes();
  ASSERT_EQ(S_OK, KDNStoreSession({{"UseBomPartStructure", "true"},
                                   {"CatiaFileType", "MwPartFile"},
                                   {"CATPartType", "MwPartFile"}}));
  RegistryCleanup Cleanup;
  const DocumentHeaders Headers = MakeDocumentHeaders(&m_Headers);
  ShowDocument("CATPart");
  CATIProduct_var spRoot;
  ASSERT_EQ(S_OK, KDNDocUtil::GetRootProductFromEditor(CATFrmLayout::GetCurrentLayout()->GetCurrentWindow()->GetEditor(),
                                                       &spRoot));
  spRoot->SetPartNumber("MW-PN-1");
  namespace rx = kdn_response_xml;
  const std::string Response =
      "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<response><function name=\"seed\">" +
      rx::ObjectXml("MW-P1", "Component",
                    rx::KdnInfoXml({{KDNPdmSessionUtil::GetCatiaPartNumberAttr().ConvertToStdString(), "MW-PN-1"}})) +
      "</function></response>";
  CATListValCATBaseUnknown_var Nodes;
  ASSERT_EQ("ok", kdn_test::Outcome(
                      KDNPdmGraphUtil::UpdatePdmGraph(kdn_test::ParseDocument(Response.c_str()), &Nodes, nullptr)));
  ASSERT_EQ(1, Nodes.Size());
  ASSERT_EQ(S_OK, g_KDNLoadManager.AddPartPdmItem(KDNIPdmNode_var(Nodes[1])));
  m_pPublisher->DispatchLoginOkCallback();
  EXPECT_EQ(Headers.Available(), "SetPdmType");
}

// A part edited in the context of an assembly counts as a CATPart for the
// rules that follow the UI-active product when its document is in the
// session; the others judge the assembly's window.
TEST_F(ModelWorkbench, APartEditedInAnAssemblyIsJudgedAsThePart) {
  m_SchemaXml.Add(
      "<object name=\"MwFileWith\" displayName=\"MwFileWith\" icon=\"I_F\"><contextAction name=\"CheckIn\"/>"
      "<contextAction name=\"CheckOut\"/></object>");
  InstallSchema();
  CATDocument* pPart = nullptr;
  ASSERT_EQ(S_OK, CATDocumentServices::New("CATPart", pPart));
  m_Documents.push_back(pPart);
  CATIProduct_var spPartRoot;
  ASSERT_EQ(S_OK, KDNDocUtil::GetDocumentRootProduct(*pPart, &spPartRoot));
  spPartRoot->SetPartNumber("MW-EDITED-1");
  ShowDocument("CATProduct");
  CATFrmEditor* pEditor = CATFrmLayout::GetCurrentLayout()->GetCurrentWindow()->GetEditor();
  std::vector<std::pair<std::string, KDNCmdHdr*>> Headers;
  for (const ModelRow& Row : ModelRows()) {
    KDNCmdHdr* pHeader = Row.Make("KDNModelTestCmdHdr");
    m_Headers.push_back(pHeader);
    Headers.emplace_back(Row.pcClass, pHeader);
  }
  const KDNIPdmObjNode_var spFile =
      kdn_ui_test::ModelObjNode("MW-F1", "MwFileWith", {{"KdnIsCheckInAllowed", "true"}, {"KdnIsCheckOutAllowed", "true"}});
  CATBaseUnknown_var spBase(spFile);
  ASSERT_EQ(KDNSchemaUtil::UpdateNodeSchemaPtr(&spBase), S_OK);
  CATPathElement* pPath = new CATPathElement();
  pPath->AddChildElement(CATBaseUnknown_var(ModWksEditedProduct::New(KDNIPdmObjNode_var(), spFile)));
  pEditor->SetUIActiveObject(pPath);
  pPath->Release();
  m_pPublisher->DispatchLoginOkCallback();
  std::string Available;
  for (const auto& Header : Headers)
    if (Header.second->IsAvailable()) Available += (Available.empty() ? "" : " ") + Header.first.substr(9);
  // Check-in and check-out ask the part document's own root product, which
  // PDM does not know, not the edited instance.
  EXPECT_EQ(Available, "PropertiesCmdHdr CheckCadLinksCmdHdr OpenRelatedDrawingsCmdHdr SetPdmTypeCmdHdr");
  pEditor->SetUIActiveObject(nullptr);
}

// The add-in: eleven headers with the claim identifiers, shared records, and
// the toolbar from the context actions of the part and drawing classes;
// before a login the information box once and the classes found by their
// extensions.
TEST_F(ModelWorkbench, AddinHeadersAndToolbar) {
  m_SchemaXml.Add(
      "<object name=\"Part\" displayName=\"Part\" icon=\"I_Part\" isDefaultFor=\"CATPart\"><contextAction name=\"CheckIn\"/>"
      "<contextAction name=\"OpenRelatedDrawings\"/><contextAction name=\"Duplicate\" removeFromCatiaWindow=\"true\"/>"
      "</object>"
      "<object name=\"Drawing\" displayName=\"Drawing\" icon=\"I_Drw\" isDefaultFor=\"CATDrawing\"><contextAction name=\"SetSyncInfoToNode\"/>"
      "<contextAction name=\"OpenInAras\"/></object>");
  InstallSchema();
  CATIPrtWksAddin* pAddin = nullptr;
  ASSERT_EQ(S_OK, CATInstantiateComponent("KDNModelWksAddin", IID_CATIPrtWksAddin, (void**)&pAddin));
  const std::vector<std::string> Before = CATCommandHeader::GetDeclaredIds();
  pAddin->CreateCommands();
  TakeNewHeaders(Before);
  const auto Header = [](const char* pcId) {
    CATCommandHeader* pHeader = nullptr;
    CATAfrGetCommandHeader(pcId, pHeader);
    return pHeader;
  };
  EXPECT_EQ(m_Headers.size(), 11u);
  ASSERT_NE(Header("KDNModWksUnclaimCmdHdr"), nullptr);
  EXPECT_STREQ(Header("KDNModWksUnclaimCmdHdr")->IsA(), "KDNModWksCheckInCmdHdr");
  EXPECT_EQ(Header("KDNModWksUnclaimCmdHdr")->GetArgument(), Header("KDNModWksClaimCmdHdr")->GetArgument());
  const int* pCheck = static_cast<const int*>(Header("KDNModWksClaimCmdHdr")->GetArgument());
  EXPECT_EQ(pCheck[0] * 10 + pCheck[1], 21);
  EXPECT_EQ(Header("KDNModWksPropertiesCmdHdr")->GetArgument(), Header("KDNModWksOpenInArasCmdHdr")->GetArgument());
  EXPECT_EQ(*static_cast<const unsigned char*>(Header("KDNModWksPropertiesCmdHdr")->GetArgument()), 1);
  struct Duplicate {
    int iType;
    unsigned char bDelete, bSupersede, bWindow;
  };
  const Duplicate* pSupersede = static_cast<const Duplicate*>(Header("KDNModWksDuplicateSupersedeCmdHdr")->GetArgument());
  EXPECT_EQ(std::to_string(pSupersede->iType) + std::to_string(pSupersede->bDelete) +
                std::to_string(pSupersede->bSupersede) + std::to_string(pSupersede->bWindow),
            "0011");
  EXPECT_STREQ(Header("KDNGenWksCtxSetSyncInfoToNodeCmdHdr")->IsA(), "KDNGenWksCtxSetSyncInfoToNodeCmdHdr");

  CATCmdContainer* pToolbar = pAddin->CreateToolbars();
  pAddin->Release();
  std::string Items;
  for (CATCmdAccess* p = pToolbar->GetChild(); p; p = p->GetNext())
    Items += std::string(Items.empty() ? "" : " ") + static_cast<CATCmdStarter*>(p)->GetName().GetStdString() +
             "=" + static_cast<CATCmdStarter*>(p)->GetCommand().GetStdString();
  pToolbar->Release();
  // The drawing's synchronisation information counts for parts only; the
  // part's duplicate is removed from CATIA windows.
  EXPECT_EQ(Items,
            "KDNModelPropertiesCmdStr=KDNModWksPropertiesCmdHdr KDNModelCheckInCmdStr=KDNModWksUnclaimCmdHdr "
            "KDNModelOpenRelatedDrawingsCmdStr=KDNModWksOpenRelatedDrawingsCmdHdr "
            "KDNModelOpenInArasCmdStr=KDNModWksOpenInArasCmdHdr");
  EXPECT_EQ(CATDlgNotifyDriver::TakeShownBoxes().size(), 1u) << "the login information, once";

  // The drawing workbench gets the same toolbar from the same add-in.
  CATIDRWFRAMEAddin* pDrawingAddin = nullptr;
  ASSERT_EQ(S_OK, CATInstantiateComponent("KDNModelWksAddin", IID_CATIDRWFRAMEAddin, (void**)&pDrawingAddin));
  CATCmdContainer* pDrawingToolbar = pDrawingAddin->CreateToolbars();
  pDrawingAddin->Release();
  ASSERT_NE(pDrawingToolbar, nullptr);
  EXPECT_EQ(pDrawingToolbar->GetName().GetStdString(), "KDNModelWksTlb");
  std::string DrawingItems;
  for (CATCmdAccess* p = pDrawingToolbar->GetChild(); p; p = p->GetNext())
    DrawingItems += std::string(DrawingItems.empty() ? "" : " ") +
                    static_cast<CATCmdStarter*>(p)->GetName().GetStdString() + "=" +
                    static_cast<CATCmdStarter*>(p)->GetCommand().GetStdString();
  pDrawingToolbar->Release();
  EXPECT_EQ(DrawingItems, Items);
  CATDlgNotifyDriver::TakeShownBoxes();
}

// The toolbar's items over the schema: the claim menu setting leaves the
// check items out, a missing part class leaves only the properties, and the
// part-only items never come from the drawing class.
TEST_F(ModelWorkbench, ToolbarItemsFollowTheClaimSettingAndTheClasses) {
  const std::string Part =
      "<object name=\"Part\" displayName=\"Part\" icon=\"I_Part\" isDefaultFor=\"CATPart\">"
      "<contextAction name=\"CheckIn\"/><contextAction name=\"CheckOut\"/><contextAction name=\"SetPdmType\"/>"
      "</object>";
  const std::string Drawing =
      "<object name=\"Drawing\" displayName=\"Drawing\" icon=\"I_Drw\" isDefaultFor=\"CATDrawing\">"
      "<contextAction name=\"OpenRelatedDrawings\"/><contextAction name=\"SetSyncInfoToNode\"/>"
      "<contextAction name=\"CheckCadLinks\"/></object>";
  const std::string ClaimMenu = "<settings><setting name=\"EnableClaimUnclaimMenu\" value=\"true\"/></settings>";
  const std::string EmptyDrawing =
      "<object name=\"Drawing\" displayName=\"Drawing\" icon=\"I_Drw\" isDefaultFor=\"CATDrawing\"/>";
  const struct {
    std::string Schema;
    std::string Items;
  } Cases[] = {
      {Part + EmptyDrawing,
       "KDNModelPropertiesCmdStr=KDNModWksPropertiesCmdHdr KDNModelCheckInCmdStr=KDNModWksUnclaimCmdHdr "
       "KDNModelCheckOutCmdStr=KDNModWksClaimCmdHdr KDNModelSetPdmTypeCmdStr=KDNModWksSetPdmTypeCmdHdr"},
      {Part + EmptyDrawing + ClaimMenu,
       "KDNModelPropertiesCmdStr=KDNModWksPropertiesCmdHdr KDNModelSetPdmTypeCmdStr=KDNModWksSetPdmTypeCmdHdr"},
      {Drawing, "KDNModelPropertiesCmdStr=KDNModWksPropertiesCmdHdr"},
      {Part + Drawing,
       "KDNModelPropertiesCmdStr=KDNModWksPropertiesCmdHdr KDNModelCheckInCmdStr=KDNModWksUnclaimCmdHdr "
       "KDNModelCheckOutCmdStr=KDNModWksClaimCmdHdr KDNModelCheckCadLinksCmdStr=KDNModWksCheckCadLinksCmdHdr "
       "KDNModelSetPdmTypeCmdStr=KDNModWksSetPdmTypeCmdHdr"},
  };
  const kdn_current_schema_test::SchemaXml Minimal = m_SchemaXml;
  for (const auto& c : Cases) {
    SCOPED_TRACE(c.Schema);
    m_SchemaXml = Minimal;
    m_SchemaXml.Add(c.Schema);
    InstallSchema();
    CATDlgNotifyDriver::TakeShownBoxes();
    CATIPrtWksAddin* pAddin = nullptr;
    ASSERT_EQ(S_OK, CATInstantiateComponent("KDNModelWksAddin", IID_CATIPrtWksAddin, (void**)&pAddin));
    CATCmdContainer* pToolbar = pAddin->CreateToolbars();
    pAddin->Release();
    std::string Items;
    for (CATCmdAccess* p = pToolbar->GetChild(); p; p = p->GetNext())
      Items += std::string(Items.empty() ? "" : " ") + static_cast<CATCmdStarter*>(p)->GetName().GetStdString() +
               "=" + static_cast<CATCmdStarter*>(p)->GetCommand().GetStdString();
    pToolbar->Release();
    EXPECT_EQ(Items, c.Items);
    EXPECT_EQ(CATDlgNotifyDriver::TakeShownBoxes().size(), 1u) << "the login information, once";
  }
}

}  // namespace
