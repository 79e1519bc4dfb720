// The dialog that moves a parent's sub-component relations to a version,
// against the PDM peer: what SetUpdateData refuses, the request's
// information text from the form's "KdnVersionsOfObject", and what follows
// the server's success: the answer in the session's PDM graph, and a later
// failure (here: the PDM window cannot say the parent's class) told in the
// information list while the action still succeeds, so that the dialog
// closes instead of offering to send the change again; the relation by
// which the parent's node is expanded again.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CATApplication.h"
#include "CATApplicationFrame.h"
#include "CATMetaClass.h"
#include "KDNAttributeValuesContainer.h"
#include "KDNGlobVarsFakes.h"
#include "KDNGlobVarsUtil.h"
#include "KDNIPdmNodeCont.h"
#include "KDNLoadManager.h"
#include "KDNPdmSessionUtil.h"
#include "KDNPeerSessionTestSupport.h"
#include "KDNResponseXmlTestSupport.h"
#include "KDNStubRepNode.h"
#include "KDNTestSupport.h"
#include "KDNUiTestNodes.h"
#include "KDNUpdateSubCmpRelsDialog.h"

namespace {

// A PDM-window node that knows nothing.
class SubCmpRepNode : public KDNStubRepNode {
  CATDeclareClass;

 public:
  static KDNIRepNode_var New() {
    SubCmpRepNode* pNode = new SubCmpRepNode;
    KDNIRepNode_var spNode(static_cast<KDNIRepNode*>(pNode));
    pNode->Release();
    return spNode;
  }
};
CATImplementClass(SubCmpRepNode, Implementation, CATBaseUnknown, CATNull);
CATImplementBOA(KDNIRepNode, SubCmpRepNode);

// The parent's PDM-window node: its PDM node and its class, nothing more.
class SubCmpParentRepNode : public KDNStubRepNode {
  CATDeclareClass;

 public:
  static KDNIRepNode_var New(const KDNIPdmNode_var& spPdmNode, const char* pcClass) {
    SubCmpParentRepNode* pNode = new SubCmpParentRepNode;
    pNode->m_spPdmNode = spPdmNode;
    pNode->m_Class = pcClass;
    KDNIRepNode_var spNode(static_cast<KDNIRepNode*>(pNode));
    pNode->Release();
    return spNode;
  }
  HRESULT GetPdmNode(KDNIPdmNode_var* pspIPdmNode, CATBoolean, CATBoolean*) override {
    *pspIPdmNode = m_spPdmNode;
    return S_OK;
  }
  HRESULT GetPdmNodeClassName(CATUnicodeString* pusClassName) override {
    *pusClassName = m_Class.c_str();
    return S_OK;
  }
  KDNIPdmNode_var m_spPdmNode;
  std::string m_Class;
};
CATImplementClass(SubCmpParentRepNode, Implementation, CATBaseUnknown, CATNull);
CATImplementBOA(KDNIRepNode, SubCmpParentRepNode);

class UpdateSubCmpRelsDialogTest : public KDNPeerSessionTest {
 protected:
  void SetUp() override {
    ResetSession();
    kdn_current_schema_test::SchemaXml Xml;
    Xml.Add("<sessionSettings/>");
    for (const char* pcClass : {"Part", "CATPart", "CATDrawing"})
      Xml.Add(std::string("<object name=\"") + pcClass + "\" displayName=\"" + pcClass + "\" icon=\"I_Kdn\"/>");
    for (const char* pcRelation : {"Drawing Link", "File Link", "DT Link"})
      Xml.Add(std::string("<relation name=\"") + pcRelation + "\" displayName=\"" + pcRelation +
              "\" icon=\"I_Kdn\" createAllowed=\"true\" expandAllowed=\"true\"><leftObject name=\"CATPart\"/>"
              "<rightObject name=\"CATPart\"/><leftToRightRelationship name=\"" + pcRelation +
              " down\"/><rightToLeftRelationship name=\"" + pcRelation + " up\"/></relation>");
    ASSERT_NO_FATAL_FAILURE(LoadSchema(Xml));
    ASSERT_EQ("ok", kdn_test::Outcome(KDNStoreTesterLogin()));
    KDNSessionAttrs Session = {{"CatiaFileType", "CAD"},
                               {"CATPartType", "CATPart"},
                               {"CATDrawingType", "CATDrawing"},
                               {"CatiaDocToDrwRelType", "Drawing Link"},
                               {"CatiaDocStructRelType", "File Link"},
                               {"CadDocStructMainClass", "File Link"}};
    const KDNSessionAttrs More = MoreSession();
    Session.insert(Session.end(), More.begin(), More.end());
    ASSERT_EQ(S_OK, KDNStoreSession(Session));
    CATApplicationFrame::CreateFrame();
    KDNIPdmNodeCont* pCont = nullptr;
    ASSERT_EQ(S_OK, ::CATInstantiateComponent("KDNPdmNodeCont", IID_KDNIPdmNodeCont, reinterpret_cast<void**>(&pCont)));
    m_pGlobal = KDNGVFakeGlobal::New();
    m_pGlobal->m_spPdmNodeCont = pCont;
    pCont->Release();
    KDNGlobVarsUtil::SetGlobalInterfaceStandIn(m_pGlobal);
    m_pPeer->SetResponse("UpdateSubCmpRels",
                         "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<response><function name=\"updateSubCmpRels\">" +
                             kdn_response_xml::ObjectXml("K-SUB", "Part", "") +
                             "</function><return>OK</return></response>");
    m_pDialog = new KDNUpdateSubCmpRelsDialog();
  }
  void TearDown() override {
    m_pPeer->WaitForRuns();
    m_pDialog->RequestDelayedDestruction();
    CATApplication::MainApplication()->RunUntilIdle();
    if (!!m_pGlobal->m_spPdmNodeCont) m_pGlobal->m_spPdmNodeCont->Cleanup();
    KDNGlobVarsUtil::SetGlobalInterfaceStandIn(nullptr);
    m_pGlobal->Release();
    CATApplicationFrame::DeleteFrame();
    CATApplication::MainApplication()->RunUntilIdle();
    ResetSession();
  }

  // Further session settings of a variant.
  virtual KDNSessionAttrs MoreSession() const { return {}; }

  // The action on the form's values (names and values, pairwise).
  HRESULT Perform(const std::vector<std::pair<std::string, std::string>>& iValues, int iExtraNames = 0) {
    CATListValCATUnicodeString Names;
    CATListPtrKDNAttributeValuesContainer Values;
    std::vector<KDNAttributeValuesContainer> Containers(iValues.size());
    for (size_t i = 0; i < iValues.size(); i++) {
      Containers[i].SetAttributeValue(iValues[i].second.c_str());
      Names.Append(iValues[i].first.c_str());
      Values.Append(&Containers[i]);
    }
    for (int i = 0; i < iExtraNames; i++) Names.Append("extra");
    unsigned char bKeep = FALSE;
    return m_pDialog->PerformAction(Names, Values, &bKeep, nullptr);
  }
  // The actions of the requests sent, each with the relation it expands.
  std::vector<std::string> Calls() const {
    std::vector<std::string> Out;
    for (const KDNPdmPeerJournalEntry& Call : m_pPeer->Journal()) {
      std::string Line = Call.action;
      for (const char* pcRelation : {"Drawing Link", "File Link", "DT Link"})
        for (const auto& Request : Call.requests)
          if (Request.text.find(std::string("<a name=\"reltype\">") + pcRelation + "</a>") != std::string::npos) {
            Line += std::string(" ") + pcRelation;
            break;
          }
      Out.push_back(Line);
    }
    return Out;
  }
  // The information texts of the requests sent.
  std::vector<std::string> Requests() const {
    std::vector<std::string> Texts;
    for (const KDNPdmPeerJournalEntry& Call : m_pPeer->Journal()) {
      if (Call.action != "UpdateSubCmpRels" || Call.requests.empty()) continue;
      const std::string& Text = Call.requests[0].text;
      const size_t At = Text.find("information=\"");
      Texts.push_back(At == std::string::npos ? "-" : Text.substr(At + 13, Text.find('"', At + 13) - At - 13));
    }
    return Texts;
  }

  KDNGVFakeGlobal* m_pGlobal = nullptr;
  KDNUpdateSubCmpRelsDialog* m_pDialog = nullptr;
};

// A null parent or a null window node stores nothing: the action then has
// no parent and sends nothing. Lists of different sizes send nothing.
TEST_F(UpdateSubCmpRelsDialogTest, RefusedDataSendsNothing) {
  const KDNIPdmNode_var spParent(kdn_ui_test::ModelObjNode("K-ASM", "Part"));
  EXPECT_EQ(kdn_test::Outcome(m_pDialog->SetUpdateData(NULL_var, "PN", SubCmpRepNode::New())),
            "NoInterfaceERR_1002 spIPdmNodeOnParent");
  EXPECT_EQ(kdn_test::Outcome(m_pDialog->SetUpdateData(spParent, "PN", NULL_var)),
            "NoInterfaceERR_1002 spIRepNodeToUpdate");
  EXPECT_EQ(kdn_test::Outcome(Perform({{"KdnVersionsOfObject", "B"}})), "NoInterfaceERR_1002 m_spIPdmNodeOnParent");
  ASSERT_EQ(S_OK, m_pDialog->SetUpdateData(spParent, "PN", SubCmpRepNode::New()));
  EXPECT_EQ(kdn_test::Outcome(Perform({{"KdnVersionsOfObject", "B"}}, 1)),
            "AssertionFailedERR_1003 AttrNamesList.Size() == AttrValuesList.Size()");
  EXPECT_TRUE(Requests().empty());
}

// The part number alone without a version, with "|" and the last version
// given otherwise; each answer is read into the graph, and the failure
// after the server's success is a warning, not a failure of the action.
TEST_F(UpdateSubCmpRelsDialogTest, TheRequestNamesThePartNumberAndTheVersion) {
  ASSERT_EQ(S_OK, m_pDialog->SetUpdateData(kdn_ui_test::ModelObjNode("K-ASM", "Part"), "PN-7", SubCmpRepNode::New()));
  EXPECT_EQ(kdn_test::Outcome(Perform({{"name", "x"}})), "ok");
  EXPECT_EQ(kdn_test::Outcome(Perform({{"KdnVersionsOfObject", "A"}, {"name", "x"}, {"KdnVersionsOfObject", "B"}})),
            "ok");
  EXPECT_EQ(Requests(), (std::vector<std::string>{"PN-7", "PN-7|B"}));
  KDNIPdmNode_var spRead;
  CATBoolean bFound = FALSE;
  EXPECT_EQ(S_OK, m_pGlobal->m_spPdmNodeCont->GetPdmNodeByKey("K-SUB", &spRead, &bFound));
  EXPECT_TRUE(bFound);
  EXPECT_EQ(m_pGlobal->m_InfoList.size(), 2u);
  for (const std::string& Line : m_pGlobal->m_InfoList) EXPECT_NE(Line.find("Internal error: a step of the program failed. The trace names the step."), std::string::npos) << Line;
}

// After the server's answer the parent's node is expanded again: a drawing
// by the session's document-to-drawing relation, any other file by the
// default file-to-file relation (several levels at once). The peer has no
// answer to the expansion: only the request counts here.
TEST_F(UpdateSubCmpRelsDialogTest, TheParentsNodeIsExpandedByTheRelationOfItsClass) {
  const struct {
    const char* pcClass;
    const char* pcExpanded;
  } Cases[] = {{"CATDrawing", "Expand Drawing Link"}, {"CATPart", "MultiExpand File Link"}};
  for (const auto& c : Cases) {
    SCOPED_TRACE(c.pcClass);
    const size_t iBefore = Calls().size();
    const KDNIPdmNode_var spParent(kdn_ui_test::ModelObjNode("K-ASM", c.pcClass));
    ASSERT_EQ(S_OK, m_pDialog->SetUpdateData(spParent, "PN-7", SubCmpParentRepNode::New(spParent, c.pcClass)));
    EXPECT_EQ(kdn_test::Outcome(Perform({{"KdnVersionsOfObject", "B"}})), "ok");
    m_pPeer->WaitForRuns();
    const std::vector<std::string> All = Calls();
    const std::vector<std::string> Sent(All.begin() + iBefore, All.end());
    ASSERT_EQ(Sent.size(), 2u);
    EXPECT_EQ(Sent[0], "UpdateSubCmpRels");
    EXPECT_EQ(Sent[1], c.pcExpanded);

  }
}

// With design tables in use the parent's node is expanded a second time,
// by the design-table relation.
class UpdateSubCmpRelsDialogDesignTables : public UpdateSubCmpRelsDialogTest {
 protected:
  KDNSessionAttrs MoreSession() const override {
    return {{"UseDesignTables", "true"}, {"CatiaDesignTableRelType", "DT Link"}};
  }
};

TEST_F(UpdateSubCmpRelsDialogDesignTables, TheDesignTableRelationIsExpandedToo) {
  m_pPeer->SetResponse("MultiExpand", "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<response><function "
                                      "name=\"multiExpand\"></function></response>\n");
  const KDNIPdmNode_var spParent(kdn_ui_test::ModelObjNode("K-ASM", "CATPart"));
  ASSERT_EQ(S_OK, m_pDialog->SetUpdateData(spParent, "PN-7", SubCmpParentRepNode::New(spParent, "CATPart")));
  EXPECT_EQ(kdn_test::Outcome(Perform({{"KdnVersionsOfObject", "B"}})), "ok");
  m_pPeer->WaitForRuns();
  EXPECT_EQ(Calls(), (std::vector<std::string>{"UpdateSubCmpRels", "MultiExpand File Link", "Expand DT Link"}));
}

// In the BOM part structure the relation the answer brought decides, whatever
// the parent's class, and design tables add nothing; a CATIA file the answer
// brought is entered in the load registry; an answer without a relation
// expands nothing and is told in the information list.
class UpdateSubCmpRelsDialogBom : public UpdateSubCmpRelsDialogTest {
 protected:
  KDNSessionAttrs MoreSession() const override {
    return {{"UseBomPartStructure", "true"},
            {"BomPartStructRelType", "File Link"},
            {"CATProductType", "CATProduct"},
            {"UseDesignTables", "true"},
            {"CatiaDesignTableRelType", "DT Link"}};
  }
};

TEST_F(UpdateSubCmpRelsDialogBom, TheRelationOfTheAnswerIsExpanded) {
  using kdn_response_xml::AttrXml;
  m_pPeer->SetResponse("Expand", "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<response><function "
                                 "name=\"expand\"></function></response>\n");
  m_pPeer->SetResponse(
      "UpdateSubCmpRels",
      "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<response><function name=\"updateSubCmpRels\">" +
          kdn_response_xml::ObjectXml("K-ASM", "CATPart", "") +
          kdn_response_xml::ObjectXml("K-SUB", "CATPart",
                                      kdn_response_xml::KdnInfoXml(
                                          {{KDNPdmSessionUtil::GetFileNameAttr().ConvertToStdString(), "Sub.CATPart"},
                                           {"KdnPdmFileObjInfo", "Sub/CATPart"}})) +
          kdn_response_xml::RelationXml("R-1", "Drawing Link",
                                        AttrXml("itemtype", "Drawing Link") + AttrXml("Left", "K-ASM") +
                                            AttrXml("Right", "K-SUB") + AttrXml("source_id", "K-ASM") +
                                            AttrXml("related_id", "K-SUB") + kdn_response_xml::KdnInfoXml({})) +
          "</function><return>OK</return></response>");
  const KDNIPdmNode_var spParent(kdn_ui_test::ModelObjNode("K-ASM", "CATPart"));
  ASSERT_EQ(S_OK, m_pDialog->SetUpdateData(spParent, "PN-7", SubCmpParentRepNode::New(spParent, "CATPart")));
  EXPECT_EQ(kdn_test::Outcome(Perform({{"KdnVersionsOfObject", "B"}})), "ok");
  m_pPeer->WaitForRuns();
  EXPECT_EQ(Calls(), (std::vector<std::string>{"UpdateSubCmpRels", "Expand Drawing Link"}));
  EXPECT_TRUE(m_pGlobal->m_InfoList.empty());
  // The CATIA file the answer brought is known to the load registry.
  KDNIPdmNode_var spRegistered;
  EXPECT_EQ("ok", kdn_test::Outcome(g_KDNLoadManager.GetPdmFileForPdmObjName(NULL_var, "Sub/CATPart", &spRegistered,
                                                                             FALSE, LINK_INFO_DEFAULT)));
  EXPECT_TRUE(!!spRegistered && spRegistered->GetPdmKey() == "K-SUB");
}

TEST_F(UpdateSubCmpRelsDialogBom, AnAnswerWithoutARelationExpandsNothing) {
  const KDNIPdmNode_var spParent(kdn_ui_test::ModelObjNode("K-ASM", "CATPart"));
  ASSERT_EQ(S_OK, m_pDialog->SetUpdateData(spParent, "PN-7", SubCmpParentRepNode::New(spParent, "CATPart")));
  EXPECT_EQ(kdn_test::Outcome(Perform({{"KdnVersionsOfObject", "B"}})), "ok");
  m_pPeer->WaitForRuns();
  EXPECT_EQ(Calls(), (std::vector<std::string>{"UpdateSubCmpRels"}));
  KDNIPdmNode_var spRead;
  CATBoolean bFound = FALSE;
  EXPECT_EQ(S_OK, m_pGlobal->m_spPdmNodeCont->GetPdmNodeByKey("K-SUB", &spRead, &bFound));
  EXPECT_TRUE(bFound);
  EXPECT_EQ(m_pGlobal->m_InfoList.size(), 1u);
}

}  // namespace
