// The structure below tree nodes expanded before a load, when the schema
// allows it and to the depth it asks for, and the check for CATIA file
// objects attached to a BOM part: through the real PDM node container, rep
// nodes of the node model and the PDM peer.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CATError.h"
#include "CATFrmWindow.h"
#include "CATIDOMDocument.h"
#include "KDNCurrentSchemaTestSupport.h"
#include "KDNFileSessionTestSupport.h"
#include "CATListValKDNNodeRelationInfo.h"
#include "KDNGlobalConstants.h"
#include "KDNNodeRelationInfo.h"
#include "KDNGlobVarsFakes.h"
#include "KDNGlobVarsUtil.h"
#include "KDNIPdmNode.h"
#include "KDNIPdmNodeCont.h"
#include "KDNIRepNode.h"
#include "KDNIRepNodeCont.h"
#include "KDNPdmGraphUtil.h"
#include "KDNPdmPeerTestSupport.h"
#include "KDNPdmSessionUtil.h"
#include "KDNPeerSessionTestSupport.h"
#include "KDNRepTreeUtil.h"
#include "KDNResponseXmlTestSupport.h"
#include "KDNSessionTestSupport.h"
#include "KDNTestSupport.h"
#include "KDNUserInterfaceUtil.h"

namespace {

using kdn_response_xml::AttrXml;
using kdn_response_xml::Entries;
using kdn_test::Outcome;

std::string Obj(const std::string& iKey, const std::string& iClass, const Entries& iInfo = {}) {
  return kdn_response_xml::ObjectXml(iKey, iClass, kdn_response_xml::KdnInfoXml(iInfo));
}
std::string Rel(const std::string& iKey, const std::string& iLeft, const std::string& iRight,
                const std::string& iClass) {
  return kdn_response_xml::RelationXml(iKey, iClass,
                                       AttrXml("itemtype", iClass) + AttrXml("Left", iLeft) + AttrXml("Right", iRight) +
                                           AttrXml("source_id", iLeft) + AttrXml("related_id", iRight) +
                                           kdn_response_xml::KdnInfoXml({}));
}
std::string Response(const std::string& iFunction, const std::string& iBody) {
  return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<response><function name=\"" + iFunction + "\">" + iBody +
         "</function></response>";
}

// The schema: "CAD Structure" twice (no info, not multiply expandable; info
// "Current", multiply expandable from CATProduct); "Part BOM" multiply
// expandable from Assembly; "Part Document" from parts to documents.
kdn_current_schema_test::SchemaXml ExpandSchema(const std::string& iReviseOption) {
  kdn_current_schema_test::SchemaXml Xml;
  Xml.Add("<sessionSettings/>");
  Xml.Add("<partClasses baseClassName=\"Part\">"
          "<partClassName name=\"Assembly\" canHaveSubParts=\"true\"/>"
          "<partClassName name=\"Component\" canHaveSubParts=\"false\"/>"
          "</partClasses>");
  Xml.Add("<attribute name=\"name\" displayName=\"Name\"/>");
  for (const char* pcClass : {"Assembly", "Component", "CATProduct", "CATPart"})
    Xml.Add(std::string("<object name=\"") + pcClass + "\" displayName=\"" + pcClass + "\" icon=\"I_Kdn\"/>");
  Xml.Add("<relation name=\"CAD Structure\" displayName=\"CAD Structure\" icon=\"I_KdnCad\" createAllowed=\"true\" "
          "expandAllowed=\"true\"><leftObject name=\"CATProduct\"/><rightObject name=\"CATPart\"/>"
          "<leftToRightRelationship name=\"Children\"/><rightToLeftRelationship name=\"Where Used\"/></relation>")
      .Add("<relation name=\"CAD Structure\" displayName=\"CAD Structure (current)\" icon=\"I_KdnCad\" "
           "createAllowed=\"true\" expandAllowed=\"true\" info=\"Current\">"
           "<leftObject name=\"CATProduct\"/><rightObject name=\"CATPart\"/>"
           "<leftToRightRelationship name=\"Children\" multipleExpand=\"true\"/>"
           "<rightToLeftRelationship name=\"Where Used\"/></relation>")
      .Add("<relation name=\"Part BOM\" displayName=\"Part BOM\" icon=\"I_KdnBom\" createAllowed=\"true\" "
           "expandAllowed=\"false\"><leftObject name=\"Assembly\"/><rightObject name=\"Component\"/>"
           "<leftToRightRelationship name=\"Sub Parts\" multipleExpand=\"true\"/>"
           "<rightToLeftRelationship name=\"Used In\"/></relation>")
      .Add("<relation name=\"Part Document\" displayName=\"Part Document\" icon=\"I_KdnDoc\" createAllowed=\"true\" "
           "expandAllowed=\"true\"><leftObject name=\"Assembly\"/><rightObject name=\"CATPart\"/>"
           "<leftToRightRelationship name=\"Documents\"/><rightToLeftRelationship name=\"Parts\"/></relation>");
  if (!iReviseOption.empty()) Xml.Add("<expandStructureForRevise value=\"" + iReviseOption + "\"/>");
  return Xml;
}

class UiUtilExpand : public KDNPeerSessionTest {
 protected:
  void SetUp() override { Start(""); }
  void Start(const std::string& iReviseOption) {
    ResetSession();
    ASSERT_NO_FATAL_FAILURE(LoadSchema(ExpandSchema(iReviseOption)));
    if (!m_pGlobal) m_pGlobal = KDNGVInstallRealPdmNodeContainer(m_spCont);
    ASSERT_TRUE(m_pGlobal && !!m_spCont) << "no PDM node container";
    ASSERT_EQ("ok", Outcome(KDNStoreTesterLogin()));
    Session({});
  }
  void TearDown() override {
    m_pPeer->WaitForRuns();
    for (KDNIRepNodeCont_var& spCont : m_Conts) EXPECT_EQ(S_OK, spCont->Cleanup());
    m_Conts.clear();
    KDNGlobVarsUtil::SetGlobalInterfaceStandIn(nullptr);
    if (m_pGlobal) m_pGlobal->Release();
    m_pGlobal = nullptr;
    m_spCont = NULL_var;
    ResetSession();
  }
  void Session(const KDNSessionAttrs& iMore) {
    KDNSessionAttrs Attrs = KDNCatiaFileSessionAttrs();
    Attrs.push_back({"CadStructureExpandCurrentValue", "Current"});
    for (const auto& More : iMore) {
      bool bReplaced = false;
      for (auto& Attr : Attrs)
        if (Attr.first == More.first) Attr.second = More.second, bReplaced = true;
      if (!bReplaced) Attrs.push_back(More);
    }
    KDNPdmSessionUtil::RemoveAllPdmSessionAttributes();
    ASSERT_EQ(S_OK, KDNStoreSession(Attrs));
  }
  // Reads the objects and relations into the graph as a response would.
  static void Seed(const std::string& iBody) {
    CATIDOMDocument_var spDocument = kdn_test::ParseDocument(Response("seed", iBody).c_str());
    ASSERT_EQ("ok", Outcome(KDNPdmGraphUtil::UpdatePdmGraph(spDocument, nullptr, nullptr)));
  }
  KDNIPdmNode_var Node(const std::string& iKey) {
    KDNIPdmNode_var spNode;
    CATBoolean bFound = FALSE;
    EXPECT_EQ(S_OK, m_spCont->GetPdmNodeByKey(iKey.c_str(), &spNode, &bFound));
    return spNode;
  }
  // Root tree nodes of a new PDM window for the nodes of the keys.
  CATListValCATBaseUnknown_var RepNodes(const std::vector<std::string>& iKeys) {
    CATListValCATBaseUnknown_var PdmNodes, RepNodes;
    for (const std::string& Key : iKeys) PdmNodes.Append(CATBaseUnknown_var(Node(Key)));
    EXPECT_EQ("ok", Outcome(KDNRepTreeUtil::CreateRepNodes(PdmNodes, &RepNodes)));
    // The window's container is cleaned up at the end of the test.
    KDNIRepNodeCont_var spCont;
    if (RepNodes.Size() > 0 && SUCCEEDED(KDNIRepNode_var(RepNodes[1])->GetRepNodeContainer(&spCont)))
      m_Conts.push_back(spCont);
    return RepNodes;
  }
  // The expansion requests the peer received so far.
  int ExpandCalls() const {
    int iCalls = 0;
    for (const KDNPdmPeerJournalEntry& Call : m_pPeer->Journal())
      if (Call.action == "Expand" || Call.action == "MultiExpand") iCalls++;
    return iCalls;
  }
  // The PDM keys behind tree nodes, in order.
  static std::string Keys(const CATListValCATBaseUnknown_var& RepNodes) {
    std::string Text;
    for (int i = 1; i <= RepNodes.Size(); i++) {
      KDNIPdmNode_var spPdmNode;
      const KDNIRepNode_var spRepNode(RepNodes[i]);
      if (!!spRepNode) spRepNode->GetPdmNode(&spPdmNode, FALSE, NULL);
      Text += (!!spPdmNode ? kdn_test::Narrow(spPdmNode->GetPdmKey()) : std::string("?")) + " ";
    }
    return Text;
  }
  // The text of the error with which the preparation of the change, with
  // the usage check, refuses it ("" when it is not refused); the tree node
  // may be moved, the product is left null.
  static std::string RefusedChange(KDNIRepNode_var* pspRepNode, const CATListValCATUnicodeString& Changed) {
    CATIProduct_var spProduct;
    CATDocument* pDocument = nullptr;
    CATListPtrCATFrmWindow Windows;
    CATListValCATBaseUnknown_var DrawingNodes;
    const HRESULT hr = KDNUserInterfaceUtil::PrepareIdentifyingAttributeChange(
        pspRepNode, Changed, &spProduct, &pDocument, &Windows, &DrawingNodes, 1, 1, CATListValCATUnicodeString());
    EXPECT_TRUE(spProduct == NULL_var);
    if (SUCCEEDED(hr)) return "";
    CATError* pError = CATError::CATGetLastError(hr);
    if (!pError) return "no error";
    const std::string Text = kdn_test::ErrorText(pError);
    pError->Release();
    return Text;
  }
  void Answer(const std::string& iBody) {
    for (const char* pcAction : {"Expand", "MultiExpand"})
      m_pPeer->SetResponse(pcAction, Response(pcAction[0] == 'E' ? "expand" : "multiExpand", iBody));
  }

  KDNGVFakeGlobal* m_pGlobal = nullptr;
  KDNIPdmNodeCont_var m_spCont;
  std::vector<KDNIRepNodeCont_var> m_Conts;
};

// Which relation is expanded: the schema must allow a multiple expansion of
// the relation of the expand mode's info for the nodes' class.
TEST_F(UiUtilExpand, TheStructureIsExpandedOnlyWhereTheSchemaAllowsIt) {
  // P1 is a CATIA file object (it names its file).
  Seed(Obj("P1", "CATProduct", {{"CatiaFileName", "P1.CATProduct"}}) + Obj("A1", "Assembly"));
  Answer(Obj("C1", "CATPart") + Rel("R1", "P1", "C1", "CAD Structure"));
  struct Row {
    const char* name;
    const char* start;
    KDNSessionAttrs session;
    int mode;
    unsigned char mainClass;
    bool expands;
  } Rows[] = {
      {"current: the multiply expandable relation", "P1", {}, ExpandModeCurrent, 0, true},
      {"as saved: the relation that does not allow it", "P1", {}, ExpandModeAsSaved, 0, false},
      {"an invalid mode takes the first relation", "P1", {}, 7, 0, false},
      {"the session default, current", "P1", {{"CadStructureExpandDefaultValue", "Current"}}, ExpandModeSessionDefault,
       0, true},
      {"the session default, another word: as saved", "P1", {{"CadStructureExpandDefaultValue", "Latest"}},
       ExpandModeSessionDefault, 0, false},
      {"the main class of the session", "P1", {{"CadDocStructMainClass", "CAD Structure"}}, ExpandModeCurrent, 1, true},
      {"a class that is no left object", "A1", {}, ExpandModeCurrent, 0, false},
      {"BOM mode: the BOM relation, expansion not allowed", "A1", {{"UseBomPartStructure", "true"}},
       ExpandModeAsSaved, 0, false},
      {"BOM mode, a CATIA file as root: the document structure", "P1",
       {{"UseBomPartStructure", "true"}, {"AllowNonBom3DCadDocAsRoot", "true"}}, ExpandModeCurrent, 0, true},
  };
  for (const Row& r : Rows) {
    SCOPED_TRACE(r.name);
    Session(r.session);
    const int iBefore = ExpandCalls();
    CATListValCATBaseUnknown_var NewRelations;
    NewRelations.Append(CATBaseUnknown_var(Node("P1")));
    EXPECT_EQ(Outcome(KDNUserInterfaceUtil::ExpandIfNeeded(RepNodes({r.start}), 1, static_cast<ExpandMode>(r.mode),
                                                          r.mainClass, &NewRelations, nullptr)),
              "ok");
    EXPECT_EQ(ExpandCalls() - iBefore, r.expands ? 1 : 0);
    // Nothing expanded: the list as the caller gave it; expanded: exactly
    // the new relation nodes.
    EXPECT_EQ(Keys(NewRelations), r.expands ? "R1 " : "? ");
  }
  // The main class asked for and the site has none: the message names the
  // setting, and nothing is asked of the server.
  const CATListValCATBaseUnknown_var StartNodes = RepNodes({"P1"});
  KDNSessionAttrs WithoutMainClass;
  for (const auto& Attr : KDNCatiaFileSessionAttrs())
    if (Attr.first != "CadDocStructMainClass") WithoutMainClass.push_back(Attr);
  WithoutMainClass.push_back({"CadStructureExpandCurrentValue", "Current"});
  KDNPdmSessionUtil::RemoveAllPdmSessionAttributes();
  ASSERT_EQ(S_OK, KDNStoreSession(WithoutMainClass));
  const int iBeforeMissing = ExpandCalls();
  const std::string sMissing =
      Outcome(KDNUserInterfaceUtil::ExpandIfNeeded(StartNodes, 1, ExpandModeCurrent, 1, nullptr, nullptr));
  EXPECT_NE(sMissing.find("CadDocStructMainClass"), std::string::npos) << sMissing;
  EXPECT_EQ(sMissing.find("ERR_100"), std::string::npos) << sMissing;
  EXPECT_EQ(ExpandCalls(), iBeforeMissing);
  // A CATIA file as root with BOM parts allowed in its structure: the parts
  // the new files are attached to are asked for as well (a second request).
  Answer(Obj("C2", "CATPart", {{"CatiaFileName", "C2.CATPart"}}) + Rel("R2", "P1", "C2", "CAD Structure"));
  Session({{"UseBomPartStructure", "true"},
           {"AllowNonBom3DCadDocAsRoot", "true"},
           {"AllowBomInNonBomStructure", "true"}});
  const int iBefore = ExpandCalls();
  EXPECT_EQ(Outcome(KDNUserInterfaceUtil::ExpandIfNeeded(RepNodes({"P1"}), 1, ExpandModeCurrent, 0, nullptr, nullptr)),
            "ok");
  EXPECT_EQ(ExpandCalls() - iBefore, 2);
}

// The revise option applies only without the ordinary option.
TEST_F(UiUtilExpand, TheReviseOptionNoExpandExpandsNothing) {
  Start("NoExpand");
  Seed(Obj("P1", "CATProduct"));
  Answer(Obj("C1", "CATPart") + Rel("R1", "P1", "C1", "CAD Structure"));
  const KDNIRepNode_var spStart(RepNodes({"P1"})[1]);
  CATListValCATBaseUnknown_var NewRelations;
  EXPECT_EQ(Outcome(KDNUserInterfaceUtil::ExpandIfNeeded(spStart, 0, ExpandModeCurrent, 0, &NewRelations)), "ok");
  EXPECT_EQ(ExpandCalls(), 0);
  EXPECT_EQ(Outcome(KDNUserInterfaceUtil::ExpandIfNeeded(spStart, 1, ExpandModeCurrent, 0, &NewRelations)), "ok");
  EXPECT_EQ(ExpandCalls(), 1);
  EXPECT_EQ(Keys(NewRelations), "R1 ");

  const CATListValCATBaseUnknown_var None;
  EXPECT_EQ(Outcome(KDNUserInterfaceUtil::ExpandIfNeeded(None, 1, ExpandModeCurrent, 0, nullptr, nullptr)),
            kdn_test::kAssertionFailed + "RepNodesToExpand.Size() > 0");
  EXPECT_EQ(Outcome(KDNUserInterfaceUtil::ExpandIfNeeded(KDNIRepNode_var(), 1, ExpandModeCurrent, 0, nullptr)),
            kdn_test::kAssertionFailed + "spIRepNode != NULL_var");
}

// A failed expansion is handed back as it is.
TEST_F(UiUtilExpand, AFailedExpansionIsReturned) {
  Seed(Obj("P1", "CATProduct"));
  m_pPeer->SetControl("[MultiExpand]\nfault = SERVER_ERROR\n[Expand]\nfault = SERVER_ERROR\n");
  CATListValCATBaseUnknown_var NewRelations;
  EXPECT_NE(Outcome(KDNUserInterfaceUtil::ExpandIfNeeded(RepNodes({"P1"}), 1, ExpandModeCurrent, 0, &NewRelations,
                                                        nullptr)),
            "ok");
  EXPECT_EQ(NewRelations.Size(), 0);
}

// The files to check are those whose representation type is not one of the
// non-BOM 3D types; the part a checked file is attached to is named.
TEST_F(UiUtilExpand, FilesAttachedToABomPartAreReported) {
  Seed(kdn_response_xml::ObjectXml("F1", "CATPart", AttrXml("RepType", "3D")) +
       kdn_response_xml::ObjectXml("F2", "CATPart", AttrXml("RepType", "Light")));
  m_pPeer->SetResponse("Expand", Response("expand", Obj("A1", "Assembly") + Rel("D1", "A1", "F1", "Part Document")));
  m_pPeer->SetResponse("MultiExpand",
                       Response("multiExpand", Obj("A1", "Assembly") + Rel("D1", "A1", "F1", "Part Document")));
  struct Row {
    const char* name;
    KDNSessionAttrs session;
    std::vector<std::string> files;
    bool asks;
    unsigned char exist;
  } Rows[] = {
      {"no type settings: every file", {}, {"F2"}, true, 1},
      {"the 3D type is checked", {{"RepTypeAttribute", "RepType"}, {"NonBom3DRepType", "Light|Medium"}}, {"F1"}, true,
       1},
      {"a non-BOM 3D type alone: no request", {{"RepTypeAttribute", "RepType"}, {"NonBom3DRepType", "Light|Medium"}},
       {"F2"}, false, 0},
      {"no files", {}, {}, false, 0},
  };
  for (const Row& r : Rows) {
    SCOPED_TRACE(r.name);
    Session(r.session);
    const int iBefore = ExpandCalls();
    CATListValCATBaseUnknown_var Files;
    for (const std::string& Key : r.files) Files.Append(CATBaseUnknown_var(Node(Key)));
    unsigned char bExist = 7;
    CATError* pMessage = nullptr;
    EXPECT_EQ(Outcome(KDNUserInterfaceUtil::CheckForBomRootNodes(Files, &bExist, &pMessage)), "ok");
    EXPECT_EQ(bExist, r.exist);
    EXPECT_EQ(ExpandCalls() - iBefore, r.asks ? 1 : 0);
    EXPECT_EQ(pMessage != nullptr, r.exist == 1);
    if (pMessage) {
      EXPECT_EQ(kdn_test::ErrorText(pMessage).rfind("KDNMessageUtil.BomUsedAsNonBomNoUpdateError_1205", 0), 0u)
          << kdn_test::ErrorText(pMessage);
      pMessage->Release();
    }
  }
  CATListValCATBaseUnknown_var Files;
  unsigned char bExist = 0;
  CATError* pMessage = nullptr;
  EXPECT_EQ(Outcome(KDNUserInterfaceUtil::CheckForBomRootNodes(Files, nullptr, &pMessage)),
            kdn_test::kAssertionFailed + "pbBomRootNodesExist != NULL");
  EXPECT_EQ(Outcome(KDNUserInterfaceUtil::CheckForBomRootNodes(Files, &bExist, nullptr)),
            kdn_test::kAssertionFailed + "ppUserMessage != NULL");
}

// A failing server counts as no file attached.
TEST_F(UiUtilExpand, AFailedBomRootCheckCountsAsNone) {
  Seed(Obj("F1", "CATPart"));
  m_pPeer->SetControl("[MultiExpand]\nfault = SERVER_ERROR\n[Expand]\nfault = SERVER_ERROR\n");
  CATListValCATBaseUnknown_var Files;
  Files.Append(CATBaseUnknown_var(Node("F1")));
  unsigned char bExist = 7;
  CATError* pMessage = nullptr;
  EXPECT_EQ(Outcome(KDNUserInterfaceUtil::CheckForBomRootNodes(Files, &bExist, &pMessage)), "ok");
  EXPECT_EQ(bExist, 0);
  EXPECT_EQ(pMessage, nullptr);
}

// Before identifying attributes change: an object other objects use (the
// structure relation expanded right to left) is refused with the
// attributes' display names and nothing is loaded; 2D attributes alone are
// never refused.
TEST_F(UiUtilExpand, AnIdentifyingChangeOfAUsedObjectIsRefused) {
  Seed(Obj("F1", "CATPart"));
  m_pPeer->SetResponse("Expand", Response("expand", Obj("P1", "CATProduct") + Rel("D1", "P1", "F1", "CAD Structure")));
  const CATListValCATBaseUnknown_var Roots = RepNodes({"F1"});
  ASSERT_EQ(1, Roots.Size());
  struct Row {
    const char* name;
    std::vector<const char*> changed;
    const char* outcome;
  } Rows[] = {
      {"one attribute", {"name"}, "KDNMessageUtil.UpdateAttrNotPossibleObjIsUsed_1164"},
      {"two attributes", {"name", "name"}, "KDNMessageUtil.UpdateAttrsNotPossibleObjIsUsed_1164"},
  };
  for (const Row& r : Rows) {
    SCOPED_TRACE(r.name);
    CATListValCATUnicodeString Changed;
    for (const char* pcName : r.changed) Changed.Append(pcName);
    KDNIRepNode_var spRepNode = Roots[1];
    const std::string Text = RefusedChange(&spRepNode, Changed);
    EXPECT_EQ(0u, Text.rfind(r.outcome, 0)) << Text;
    EXPECT_NE(std::string::npos, Text.find("Name")) << Text;
  }
  EXPECT_EQ(2, ExpandCalls());
  // The users are asked for: the relation is expanded from right to left.
  std::string Asked;
  for (const KDNPdmPeerJournalEntry& Call : m_pPeer->Journal())
    if (Call.action == "Expand")
      for (const KDNPdmPeerJournalEntry::Request& Request : Call.requests) Asked += Request.text;
  EXPECT_NE(std::string::npos, Asked.find("Where Used")) << Asked;
  EXPECT_EQ(std::string::npos, Asked.find("Children")) << Asked;

  // Drawing identifiers alone: the users are asked for, but the change goes
  // on to the loading of the documents.
  CATListValCATUnicodeString None, Changed2D;
  Changed2D.Append("name");
  KDNIRepNode_var spRepNode = Roots[1];
  CATIProduct_var spProduct;
  CATDocument* pDocument = nullptr;
  CATListPtrCATFrmWindow Windows;
  CATListValCATBaseUnknown_var DrawingNodes;
  const std::string Outcome2D = Outcome(KDNUserInterfaceUtil::PrepareIdentifyingAttributeChange(
      &spRepNode, None, &spProduct, &pDocument, &Windows, &DrawingNodes, 1, 1, Changed2D));
  EXPECT_EQ(std::string::npos, Outcome2D.find("NotPossibleObjIsUsed")) << Outcome2D;
  EXPECT_EQ(3, ExpandCalls());
}

// In a BOM session a CATPart file shown at the top of a window stands for
// its part: the caller's tree node afterwards is the part's, found through
// the file's related parts, and the usage check asks who uses the part.
TEST_F(UiUtilExpand, ABomSessionsFileNodeIsChangedAsItsPart) {
  Session({{"UseBomPartStructure", "true"}});
  Seed(Obj("F1", "CATPart",
            {{KDNPdmSessionUtil::GetFileNameAttr().ConvertToStdString(), "F1.CATPart"},
             {"KdnPdmFileObjInfo", "F1/CATPart"}}));
  m_pPeer->SetResponse("Expand", Response("expand", Obj("A1", "Assembly") + Rel("PD1", "A1", "F1", "Part Document") +
                                                        Obj("A0", "Assembly") + Rel("B1", "A0", "A1", "Part BOM")));
  const CATListValCATBaseUnknown_var Roots = RepNodes({"F1"});
  ASSERT_EQ(1, Roots.Size());
  KDNIRepNode_var spRepNode = Roots[1];
  CATListValCATUnicodeString Changed;
  Changed.Append("name");
  const std::string Text = RefusedChange(&spRepNode, Changed);
  EXPECT_EQ(0u, Text.rfind("KDNMessageUtil.UpdateAttrNotPossibleObjIsUsed_1164", 0)) << Text;
  CATListValCATBaseUnknown_var Moved;
  Moved.Append(CATBaseUnknown_var(spRepNode));
  EXPECT_EQ("A1 ", Keys(Moved)) << "the part's tree node";
  // The part's node lives in a container of its own, cleaned up with the test.
  KDNIRepNodeCont_var spCont;
  if (!!spRepNode && SUCCEEDED(spRepNode->GetRepNodeContainer(&spCont))) m_Conts.push_back(spCont);
}

// In a BOM session a CATPart file shown below its part in a window stands
// for that part: the caller's tree node afterwards is the part's own node
// of the window, and the usage check asks who uses the part.
TEST_F(UiUtilExpand, ABomSessionsFileNodeBelowItsPartIsChangedAsThatPart) {
  Session({{"UseBomPartStructure", "true"}});
  Seed(Obj("A1", "Assembly") +
       Obj("F1", "CATPart",
           {{KDNPdmSessionUtil::GetFileNameAttr().ConvertToStdString(), "F1.CATPart"},
            {"KdnPdmFileObjInfo", "F1/CATPart"}}) +
       Rel("PD1", "A1", "F1", "Part Document"));
  m_pPeer->SetResponse("Expand", Response("expand", Obj("A0", "Assembly") + Rel("B1", "A0", "A1", "Part BOM")));
  // The part's window shows the part with its file below it.
  const CATListValCATBaseUnknown_var Roots = RepNodes({"A1"});
  ASSERT_EQ(1, Roots.Size());
  KDNIRepNodeCont_var spCont;
  ASSERT_EQ(S_OK, KDNIRepNode_var(Roots[1])->GetRepNodeContainer(&spCont));
  CATListValKDNNodeRelationInfo Infos;
  Infos.Append(KDNNodeRelationInfo("Part Document", usLEFT_TO_RIGHT));
  const KDNIRepNode_var spRoot = Roots[1];
  ASSERT_EQ(S_OK, spRoot->SetPdmRelationsToBeDisplayed(Infos));
  for (const char* pcKey : {"PD1", "F1"}) {
    KDNIPdmNode_var spIPdmNode = Node(pcKey);
    ASSERT_EQ(S_OK, KDNPdmGraphUtil::SetCurrentActionIndex(&spIPdmNode)) << pcKey;
  }
  ASSERT_EQ("ok",
            Outcome(spCont->UpdateRepTree(spRoot, &Infos, FALSE, nullptr, nullptr, TRUE, FALSE, FALSE, 0, nullptr)));
  CATListValCATBaseUnknown_var FileNodes;
  ASSERT_EQ(S_OK, Node("F1")->GetRepNodes(&FileNodes, spCont));
  ASSERT_EQ(1, FileNodes.Size());
  KDNIRepNode_var spRepNode = FileNodes[1];
  CATListValCATUnicodeString Changed;
  Changed.Append("name");
  const std::string Text = RefusedChange(&spRepNode, Changed);
  EXPECT_EQ(0u, Text.rfind("KDNMessageUtil.UpdateAttrNotPossibleObjIsUsed_1164", 0)) << Text;
  EXPECT_TRUE(!!spRepNode && spRepNode == spRoot) << "the window's node of the part";
}

}  // namespace
