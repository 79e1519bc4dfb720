/*
 * Builds a logged-in PDM session with a small schema and an application window, then lets tests
 * fill it with nodes and work the properties forms. SetUp stops at the first step that fails; the
 * helpers rely on the container and the frame it leaves behind. Seed turns response text into
 * nodes of that container, Node finds them again by key, and Root and Tree make tree nodes from
 * them. Field is the common lookup behind Shown and Type. TearDown lets running work and dialogs
 * end before it gives up the containers and the process state.
 */
#ifndef KDNPdmPropertiesTestFixture_h
#define KDNPdmPropertiesTestFixture_h
// The PDM properties tests' fixture: a schema whose classes have the forms
// "Properties" and "UpdateItem" (documents "Properties" only), the PDM peer,
// a logged-in session with its identifying and revision attributes, the
// application window with its session object, the session's PDM graph with
// nodes read from response text, tree nodes of them, and the form fields of
// a properties frame as a person reads and types them.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CATApplication.h"
#include "CATApplicationFrame.h"
#include "CATCSO.h"
#include "CATCommandSelector.h"
#include "CATDlgDialog.h"
#include "CATDlgDocument.h"
#include "CATDlgNotifyDriver.h"
#include "CATDlgWidgetDriver.h"
#include "CATFrmEditor.h"
#include "CATFrmLayout.h"
#include "CATFrmWindow.h"
#include "CATIDOMDocument.h"
#include "CATListValKDNNodeRelationInfo.h"
#include "CATMetaClass.h"
#include "CATMsgCatalog.h"
#include "CATPathElement.h"
#include "KDNCurrentSchemaTestSupport.h"
#include "KDNDialogElementContainer.h"
#include "KDNDocUtil.h"
#include "KDNFormAttrListCont.h"
#include "KDNGlobVarsUtil.h"
#include "KDNINodeAttributes.h"
#include "KDNIPdmNodeCont.h"
#include "KDNIRepNodeCont.h"
#include "KDNNodeRelationInfo.h"
#include "KDNPdmPeerTestSupport.h"
#include "KDNPdmPropertiesFrame.h"
#include "KDNPdmPropertiesMainFrame.h"
#include "KDNPeerSessionTestSupport.h"
#include "KDNRepTreeUtil.h"
#include "KDNResponseXmlTestSupport.h"
#include "KDNSessionTestSupport.h"
#include "KDNTestSupport.h"
#include "KDNUserInterfaceUtil.h"

namespace kdn_pdmprops_test {

using kdn_response_xml::AttrXml;
using kdn_test::Narrow;
using kdn_test::Outcome;

// Parts with both forms, documents with "Properties" only, and the BOM
// relation with both; the part's number is identifying, its revision is not.
inline const char* const kSchemaElements =
    "<partClasses baseClassName=\"Part\"><partClassName name=\"Part\" canHaveSubParts=\"true\"/></partClasses>"
    "<attribute name=\"pp_number\"/><attribute name=\"pp_name\"/><attribute name=\"pp_rev\"/>"
    "<attribute name=\"pp_qty\"/>"
    "<object name=\"Part\" displayName=\"Part\" icon=\"I_Kdn\">"
    "<form name=\"Properties\">"
    "<formAttribute name=\"pp_number\" widgetType=\"SingleLineEditor\" mode=\"output\"/>"
    "<formAttribute name=\"pp_name\" widgetType=\"SingleLineEditor\" mode=\"output\"/></form>"
    "<form name=\"UpdateItem\">"
    "<formAttribute name=\"pp_number\" widgetType=\"SingleLineEditor\" mode=\"update\"/>"
    "<formAttribute name=\"pp_name\" widgetType=\"SingleLineEditor\" mode=\"update\" allowedLength=\"12\"/>"
    "<formAttribute name=\"pp_rev\" widgetType=\"SingleLineEditor\" mode=\"update\"/></form></object>"
    "<object name=\"Doc\" displayName=\"Doc\" icon=\"I_Kdn\">"
    "<form name=\"Properties\">"
    "<formAttribute name=\"pp_name\" widgetType=\"SingleLineEditor\" mode=\"output\"/></form></object>"
    "<relation name=\"Part BOM\" displayName=\"Part BOM\" icon=\"I_KdnPartBom\" createAllowed=\"true\" "
    "expandAllowed=\"true\">"
    "<form name=\"Properties\">"
    "<formAttribute name=\"pp_qty\" widgetType=\"SingleLineEditor\" mode=\"output\"/></form>"
    "<form name=\"UpdateItem\">"
    "<formAttribute name=\"pp_qty\" widgetType=\"SingleLineEditor\" mode=\"update\"/></form></relation>";

// Derived fixtures vary the session through AdjustSchema, PartObjectExtras and Session. SetUp
// calls them, not a constructor, so the overrides of the derived class are the ones that run.
class PdmPropertiesTest : public KDNPeerSessionTest {
 protected:
  // The order matters: the schema is complete before it is loaded, and the session attributes are
  // stored after the login. The global node container is fetched last.
  void SetUp() override {
    m_Env.Set("CATMsgCatalogPath", kdn_test::SourceDir() + "/resources/msgcatalog");
    // The cache is emptied after the path is set, so that texts looked up from here on come from
    // the test's catalogues and not from ones read earlier.
    CATMsgCatalog::ResetCache();
    CATDlgNotifyDriver::Reset();
    ResetSession();
    kdn_current_schema_test::SchemaXml Xml;
    Xml.Add("<sessionSettings/>");
    std::string Elements = kSchemaElements;
    // find returns the first "</object>", which closes "Part" because that object stands before
    // "Doc" in the text. The extras therefore land behind the "UpdateItem" form of "Part"; an
    // object put before "Part" would receive them instead.
    Elements.insert(Elements.find("</object>"), PartObjectExtras());
    Xml.Add(Elements);
    // A fatal assertion only leaves the function it stands in. The wrapper makes SetUp stop as
    // well when the hook or the loading has failed.
    ASSERT_NO_FATAL_FAILURE(AdjustSchema(Xml));
    ASSERT_NO_FATAL_FAILURE(LoadSchema(Xml));
    CATApplicationFrame::CreateFrame();
    ASSERT_EQ("ok", Outcome(KDNStoreTesterLogin()));
    ASSERT_EQ(S_OK, KDNStoreSession(Session()));
    ASSERT_EQ("ok", Outcome(KDNGlobVarsUtil::GetGlobalPdmNodeContainer(&m_spCont)));
  }
  // Works from the outside in: first the peer's runs, then dialogs, frame and commands, then the
  // containers, and last the process state and the environment.
  void TearDown() override {
    m_pPeer->WaitForRuns();
    // Dialogs are found by name, so those a test left open go too, with the one Host made. The
    // inner loop ends only when FindLiveDialog stops reporting a dialog whose destruction has been
    // requested.
    for (const char* pcName : {"KDNPdmPropertiesDialog", "CATEditPropertiesDialog", "TSTPropsHost"})
      while (CATDlgDialog* pLive = CATDlgWidgetDriver::FindLiveDialog(pcName)) pLive->RequestDelayedDestruction();
    // The destructions requested above are delayed ones; the loop runs here so that they are
    // carried out while the frame still exists.
    CATApplication::MainApplication()->RunUntilIdle();
    KDNUserInterfaceUtil::DeleteQueryDialog();
    CATApplicationFrame::DeleteFrame();
    CATApplication::MainApplication()->RunUntilIdle();
    CATCommandSelector::DestroyPending();
    // Tests that never call Tree have no such container, hence the check. The tree nodes were made
    // from PDM nodes, so their container is cleaned up before the PDM one.
    if (!!m_spRepCont) m_spRepCont->Cleanup();
    m_spRepCont = NULL_var;
    if (!!m_spCont) m_spCont->Cleanup();
    m_spCont = NULL_var;
    // Comes after the fixture has dropped its own handle on the global container.
    KDNGlobVarsUtil::ReleaseProcessState();
    ResetSession();
    CATDlgNotifyDriver::Reset();
    m_Env.Restore();
    // Without this second reset the next test could still be served texts read through the path
    // that was just taken back.
    CATMsgCatalog::ResetCache();
  }
  // What a fixture changes in the schema before it is loaded.
  virtual void AdjustSchema(kdn_current_schema_test::SchemaXml&) {}
  // Further elements of the part class "Part" (after its forms).
  virtual std::string PartObjectExtras() const { return ""; }
  // An override replaces the whole list, so it has to repeat the entries it still needs. Revisions
  // are one text with bars between them; revision "B", which Part uses when none is given, has a
  // neighbour on both sides in "A|B|C|D".
  virtual KDNSessionAttrs Session() const {
    return {{"IdentifyingAttributes", "pp_number"},
            {"RevisionAttribute", "pp_rev"},
            {"PartRevisions", "A|B|C|D"},
            {"CatiaFileType", "CAD"},
            {"CadFileType", "CAD"},
            {"CATPartType", "CATPart"},
            {"CATProductType", "CATProduct"},
            {"CATDrawingType", "CATDrawing"},
            {"CatiaDocStructRelType", "CAD Structure"},
            {"CadDocStructMainClass", "CAD Structure"}};
  }

  // iAfter goes behind the function element but still inside the response. The texts are joined as
  // they are, so the caller passes well-formed XML.
  static std::string Response(const std::string& iFunction, const std::string& iBody, const std::string& iAfter = "") {
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<response><function name=\"" + iFunction + "\">" + iBody +
           "</function>" + iAfter + "</response>";
  }
  // The number is derived from the key but differs from it: Part("P1", "Bolt") has key "P1",
  // number "P1-N", name "Bolt", revision "B" and KdnVersion "1". A test that mixes up key and
  // number therefore notices.
  static std::string Part(const std::string& iKey, const std::string& iName, const std::string& iRev = "B",
                          const std::string& iVersion = "1") {
    return kdn_response_xml::ObjectXml(iKey, "Part",
                                       AttrXml("pp_number", iKey + "-N") + AttrXml("pp_name", iName) +
                                           AttrXml("pp_rev", iRev) +
                                           kdn_response_xml::KdnInfoXml({{"KdnVersion", iVersion}}));
  }
  // Both ends are written twice, as Left and Right and as source_id and related_id. Bom("R1",
  // "P1", "P2", "3") puts P2 below P1 with quantity 3.
  static std::string Bom(const std::string& iKey, const std::string& iLeft, const std::string& iRight,
                         const std::string& iQty) {
    return kdn_response_xml::RelationXml(iKey, "Part BOM",
                                         AttrXml("itemtype", "Part BOM") + AttrXml("Left", iLeft) + AttrXml("Right", iRight) +
                                             AttrXml("source_id", iLeft) +
                                             AttrXml("related_id", iRight) + AttrXml("pp_qty", iQty));
  }
  // Nodes read into the session's graph as a response would bring them.
  void Seed(const std::string& iXml) {
    // A failed assertion here ends Seed but not the test that called it, unless the caller wraps
    // the call in ASSERT_NO_FATAL_FAILURE.
    CATIDOMDocument_var spDocument = kdn_test::ParseDocument(Response("seed", iXml).c_str());
    CATListValCATBaseUnknown_var Read;
    ASSERT_EQ("ok", Outcome(m_spCont->UpdatePdmGraph(spDocument, &Read, nullptr, "function", FALSE, TRUE)));
  }
  KDNIPdmNode_var Node(const char* iKey) {
    KDNIPdmNode_var spNode;
    CATBoolean bFound = FALSE;
    // Only the result code is checked. bFound is not passed on, so a caller that may ask for an
    // unknown key has to test the handle, as Attr does.
    EXPECT_EQ(S_OK, m_spCont->GetPdmNodeByKey(iKey, &spNode, &bFound));
    return spNode;
  }
  // A root tree node of the PDM node.
  KDNIRepNode_var Root(const char* iKey) {
    CATListValCATBaseUnknown_var Pdm, Reps;
    Pdm.Append(Node(iKey));
    EXPECT_EQ("ok", Outcome(KDNRepTreeUtil::CreateRepNodes(Pdm, &Reps)));
    // These lists count from 1. When no tree node was made the caller gets a null handle instead
    // of an access beyond the list.
    return Reps.Size() > 0 ? KDNIRepNode_var(Reps[1]) : KDNIRepNode_var();
  }
  // A new tree of the PDM node with its first level of BOM relations: the
  // root, the relation tree node below it and the object tree node below that.
  void Tree(const char* iKey, KDNIRepNode_var* pspRoot, KDNIRepNode_var* pspRel, KDNIRepNode_var* pspObj) {
    // With parts P1 and P2 and the relation R1 between them seeded, Tree("P1", ...) returns the
    // tree nodes of P1, R1 and P2. The member keeps the container until TearDown, so the nodes do
    // not outlive it unnoticed.
    KDNIRepNodeCont* pCont = nullptr;
    ASSERT_EQ(S_OK, ::CATInstantiateComponent("KDNRepNodeCont", IID_KDNIRepNodeCont, reinterpret_cast<void**>(&pCont)));
    m_spRepCont = pCont;
    // The instantiation handed out one reference and the handle has taken its own; this gives the
    // first one back.
    pCont->Release();
    CATListValKDNNodeRelationInfo Infos;
    Infos.Append(KDNNodeRelationInfo("Part BOM", "LEFT_TO_RIGHT"));
    CATListValCATBaseUnknown_var Rels, Objs, Roots;
    ASSERT_EQ("ok", Outcome(m_spRepCont->UpdateRepTrees(Node(iKey), &Infos, TRUE, &Rels, &Objs, TRUE)));
    // The start node must have exactly one BOM relation in the seeded data; with two, this
    // assertion stops the helper before the outputs are set.
    ASSERT_EQ(1, Rels.Size());
    *pspRel = Rels[1];
    ASSERT_EQ(S_OK, (*pspRel)->GetSingleDirectObjChildOfRelRepNode(pspObj));
    ASSERT_EQ(S_OK, (*pspRel)->GetParent(pspRoot));
  }
  std::string Attr(const char* iKey, const char* iName) {
    KDNINodeAttributes_var spAttrs(Node(iKey));
    CATUnicodeString usValue;
    if (!spAttrs || FAILED(spAttrs->GetStringAttributeValue(iName, &usValue, TRUE, FALSE))) return "<none>";
    return Narrow(usValue);
  }
  std::vector<std::string> Calls() {
    std::vector<std::string> Actions;
    for (const KDNPdmPeerJournalEntry& Call : m_pPeer->Journal()) Actions.push_back(Call.action);
    return Actions;
  }
  std::string LastRequest() {
    // The journal is copied once, so the tests and the read see the same entries. The result is
    // the first request of the last call; back() is reached only when there is a call.
    const auto Journal = m_pPeer->Journal();
    return Journal.empty() || Journal.back().requests.empty() ? "" : Journal.back().requests[0].text;
  }

  // A dialog of the test that holds main frames.
  CATDialog* Host() {
    // Made at the first call and shared by later ones, so several main frames of a test sit in one
    // dialog. It needs the frame from SetUp for its parent document.
    if (!m_pHost) {
      m_pHost = new CATDlgDialog(CATApplicationFrame::GetFrame()->GetApplicationDocument(), "TSTPropsHost",
                                 CATDlgWndBtnOKCancel);
      m_pHost->SetVisibility(CATDlgShow);
    }
    return m_pHost;
  }
  // The test does not delete the frame: it is a child of the host dialog, which TearDown asks to
  // be destroyed.
  KDNPdmPropertiesMainFrame* MainFrame() { return new KDNPdmPropertiesMainFrame(Host()); }

  static KDNDialogElementContainer* Field(KDNPdmPropertiesFrame* pFrame, const char* pcName) {
    KDNDialogElementContainer* pField = nullptr;
    if (!pFrame || !pFrame->GetFormAttrListCont()) return nullptr;
    const HRESULT hr = pFrame->GetFormAttrListCont()->GetSingleValueDialogElementPtr(pcName, &pField);
    // That a form lacks a field is an answer a test may want, so the failure is handed to
    // ForgetError and the caller sees null.
    if (FAILED(hr)) kdn_test::ForgetError(hr);
    return SUCCEEDED(hr) ? pField : nullptr;
  }
  static std::string Shown(KDNPdmPropertiesFrame* pFrame, const char* pcName) {
    KDNDialogElementContainer* pField = Field(pFrame, pcName);
    // The marker keeps a field that does not exist apart from one that shows nothing.
    return pField ? CATDlgWidgetDriver::ShownValue(pField->GetDialogElement()) : "<no field>";
  }
  // What a person types into the field, leaving it afterwards.
  static HRESULT Type(KDNPdmPropertiesFrame* pFrame, const char* pcName, const char* pcText) {
    KDNDialogElementContainer* pField = Field(pFrame, pcName);
    if (!pField) return E_FAIL;
    HRESULT hr = CATDlgWidgetDriver::Type(pField->GetDialogElement(), pcText);
    // The commit leaves the field, and is done only when the typing was accepted; otherwise the
    // typing's own failure is returned.
    if (SUCCEEDED(hr)) hr = CATDlgWidgetDriver::Commit();
    return hr;
  }
  static std::vector<std::string> Boxes() {
    std::vector<std::string> Texts;
    for (const CATDlgNotifyDriver::Box& Box : CATDlgNotifyDriver::TakeShownBoxes())
      Texts.push_back(Narrow(Box.title) + ": " + Narrow(Box.text));
    return Texts;
  }
  static void RunLoop() { CATApplication::MainApplication()->RunUntilIdle(); }
  // A PDM window, the current one, with the paths (tree nodes from the root)
  // selected in it.
  static void SelectInPdmWindow(const std::vector<std::vector<KDNIRepNode_var>>& iPaths) {
    // The login flag is set before the window is made. Being a void function with assertions, this
    // leaves the caller running when it fails.
    KDNGlobVarsUtil::SetLoginOk(TRUE);
    CATFrmWindow* pWindow = nullptr;
    ASSERT_EQ(S_OK, KDNDocUtil::CreateNewKdnDocument(nullptr, nullptr, &pWindow));
    ASSERT_TRUE(pWindow);
    CATFrmLayout::GetCurrentLayout()->SetCurrentWindow(pWindow);
    CATCSO* pCSO = pWindow->GetEditor()->GetCSO();
    ASSERT_TRUE(pCSO);
    // Whatever the new window had selected is dropped, so that the selection holds the given paths
    // and nothing else.
    pCSO->Empty();
    for (const std::vector<KDNIRepNode_var>& Path : iPaths) {
      CATPathElement* pPath = new CATPathElement();
      for (const KDNIRepNode_var& spNode : Path) pPath->AddChildElement(spNode);
      pCSO->AddElement(pPath);
      // Gives back the reference from new; from here on the path lives by the reference the
      // selection holds.
      pPath->Release();
    }
  }

  kdn_test::EnvGuard m_Env;
  KDNIPdmNodeCont_var m_spCont;
  CATDlgDialog* m_pHost = nullptr;
  KDNIRepNodeCont_var m_spRepCont;
};

}  // namespace kdn_pdmprops_test

#endif
