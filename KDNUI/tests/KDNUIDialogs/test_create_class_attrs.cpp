// The class-attributes dialog of a new relation: the two tree nodes it is
// made for are required; its OK creates the relation of the class with the
// form's values and the copied positions handed to it, then it ends.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "CATApplication.h"
#include "CATApplicationFrame.h"
#include "CATDlgDialogDriver.h"
#include "CATDlgNotifyDriver.h"
#include "CATDlgWidgetDriver.h"
#include "CATError.h"
#include "CATDocument.h"
#include "CATDocumentServices.h"
#include "CATErrorMacros.h"
#include "CATIProduct.h"
#include "KDNCreateClassAttrsDialog.h"
#include "KDNDialogAttributeList.h"
#include "KDNGlobVarsTestSupport.h"
#include "KDNGlobVarsUtil.h"
#include "KDNSchemaForm.h"
#include "KDNSchemaRelation.h"
#include "KDNPdmGraphUtil.h"
#include "KDNPdmSessionUtil.h"
#include "KDNResponseXmlTestSupport.h"
#include "KDNSchemaUtil.h"
#include "KDNSessionTestSupport.h"
#include "KDNStubRepNode.h"
#include "KDNStubRepNodeCont.h"
#include "KDNTestRootProduct.h"
#include "KDNTestSupport.h"
#include "KDNUiTestNodes.h"

namespace create_class_attrs_test {

// The PDM window's tree container: records each relation it is asked to
// create as "class: left -> right {attributes} [copied positions]".
class CcaRelTree : public KDNStubRepNodeCont {
  CATDeclareClass;

 public:
  // Flattens the request into one comparable line and reports success, so the dialog takes the
  // relation as created. Class "Doc Spec" from L to S with note "first" and no positions gives
  // "Doc Spec: L -> S {note=first}"; the tests compare whole lines, so a change of spacing or
  // order here breaks their expectations.
  HRESULT CreateRelation(const CATUnicodeString& usRelationClass, const KDNIRepNode_var& spLeft,
                         const KDNIRepNode_var& spRight, const CATListValCATBaseUnknown_var& Positions,
                         KDNDialogAttributeList& Attributes) override {
    std::string Line = usRelationClass.ConvertToStdString() + ": " + Key(spLeft) + " -> " + Key(spRight) + " {";
    CATListValCATUnicodeString Names;
    CATListPtrKDNAttributeValuesContainer Values;
    // GetList fills two parallel lists counted from 1: the value at i belongs to the name at i. A
    // name whose value container is null is still written, as "note=", so a missing value can't be
    // told from an empty one in the record.
    Attributes.GetList(&Names, &Values);
    for (int i = 1; i <= Names.Size(); i++) {
      CATUnicodeString usValue;
      if (Values[i]) Values[i]->GetAttributeValue(&usValue);
      Line += (i > 1 ? " " : "") + Names[i].ConvertToStdString() + "=" + usValue.ConvertToStdString();
    }
    Line += "}";
    // The opening bracket comes with the first position and the closing one with the last, so one
    // position P adds " [P]", two add " [P Q]", and an empty list adds nothing at all.
    for (int i = 1; i <= Positions.Size(); i++)
      Line += (i > 1 ? " " : " [") + KDNIPdmNode_var(Positions[i])->GetPdmKey().ConvertToStdString() +
              (i == Positions.Size() ? "]" : "");
    m_Created.push_back(Line);
    return S_OK;
  }
  // Succeeds without touching its output lists, so a tree refresh asked for around a creation
  // can't fail a test.
  HRESULT UpdateRepTrees(const KDNIPdmNode_var&, const CATListValKDNNodeRelationInfo*, const CATBoolean&,
                         CATListValCATBaseUnknown_var*, CATListValCATBaseUnknown_var*, const CATBoolean&) override {
    return S_OK;
  }
  // A null node gives an empty key instead of a call through a null handle, so a relation with a
  // missing end would be recorded as "Doc Spec:  -> S" rather than ending the test.
  static std::string Key(const KDNIRepNode_var& spNode) {
    CATUnicodeString usKey;
    if (!!spNode) spNode->GetPdmNodeKey(&usKey, FALSE);
    return usKey.ConvertToStdString();
  }

  // One entry per CreateRelation call, in call order. It is not emptied between the dialogs of one
  // test, so tests with several dialogs compare the total or the last entry.
  std::vector<std::string> m_Created;
};
// The BOA link makes the object itself the interface: a KDNIRepNodeCont_var built from a
// CcaRelTree points at the same object, so a test can read m_Created through a plain pointer while
// the dialog works through the handle.
CATImplementClass(CcaRelTree, Implementation, CATBaseUnknown, CcaRelTree);
CATImplementBOA(KDNIRepNodeCont, CcaRelTree);

// A tree node whose answers come from its public fields, which the fixture's Node() fills in. It
// has no parent and reports no children, so the dialog sees each end of the relation as a lone
// node of the tree.
class CcaRepNode : public KDNStubRepNode {
  CATDeclareClass;

 public:
  // The handle is written even when it is null, and the return code then says E_FAIL, so a caller
  // may test either one.
  HRESULT GetPdmNode(KDNIPdmNode_var* pspIPdmNode, CATBoolean, CATBoolean*) override {
    *pspIPdmNode = m_spPdmNode;
    return !m_spPdmNode ? E_FAIL : S_OK;
  }
  HRESULT GetPdmNodeKey(CATUnicodeString* pusKey, CATBoolean) override {
    *pusKey = m_Key.c_str();
    return S_OK;
  }
  // The text is filled in even when m_hrDescription is a failure. A caller that looked at the
  // string alone would go on with a valid key, so a test that sets E_FAIL proves that the return
  // code is what stops it.
  HRESULT GetNodeDescriptionString(CATUnicodeString* pusNodeDescriptionString) override {
    *pusNodeDescriptionString = m_Key.c_str();
    return m_hrDescription;
  }
  HRESULT GetParent(KDNIRepNode_var* pspParent) override {
    *pspParent = NULL_var;
    return S_OK;
  }
  // This is the dialog's way to the recording tree: the tree is handed to no dialog, only stored
  // in the nodes, so a node without m_spCont would leave a relation nowhere to be created.
  HRESULT GetRepNodeContainer(KDNIRepNodeCont_var* pspCont) override {
    *pspCont = m_spCont;
    return S_OK;
  }
  HRESULT GetAllChildren(CATListValCATBaseUnknown_var*, CATBoolean) override { return S_OK; }
  HRESULT GetDirectChildren(CATListValCATBaseUnknown_var*, CATListValCATBaseUnknown_var*, CATBoolean) override {
    return S_OK;
  }
  HRESULT GetDirectChildren(CATListValCATBaseUnknown_var*, CATBoolean) override { return S_OK; }

  KDNIPdmNode_var m_spPdmNode;
  KDNIRepNodeCont_var m_spCont;
  std::string m_Key;
  HRESULT m_hrDescription = S_OK;
};
CATImplementClass(CcaRepNode, Implementation, CATBaseUnknown, CcaRepNode);
CATImplementBOA(KDNIRepNode, CcaRepNode);

// The fixture holds a schema with two separate subjects: the object Sheet, whose "Register" form
// has a clear button and two fields, and the relation "Doc Spec" between the part classes Doc and
// Spec, whose "Create" form has the single field "note". Nodes made by Node() all share one
// recording tree, where the tests look for what OK and Apply created.
class CreateClassAttrsRelation : public KDNGlobVarsTest {
 protected:
  void SetUp() override {
    // The schema is added before the base SetUp runs, so it is complete by then. The names are
    // used as literals further down: "note" and "kept" are also the names by which the widgets are
    // found, and renaming one here makes FindWidget return null there.
    m_SchemaXml.Add(
        "<attribute name=\"note\" displayName=\"Note\"/><attribute name=\"kept\" displayName=\"Kept\"/>"
        "<object name=\"Sheet\" displayName=\"Sheet\" icon=\"I\"><form name=\"Register\" info=\"ShowClearButton\">"
        "<formAttribute name=\"note\" widgetType=\"SingleLineEditor\" mode=\"update\"/>"
        "<formAttribute name=\"kept\" widgetType=\"SingleLineEditor\" mode=\"update\" kdnAttrInfo=\"DoNotClear\"/>"
        "</form></object>"
        "<object name=\"Doc\" displayName=\"Doc\" icon=\"I\"/><object name=\"Spec\" displayName=\"Spec\" icon=\"I\"/>"
        "<partClasses baseClassName=\"Part\"><partClassName name=\"Doc\" canHaveSubParts=\"true\"/>"
        "<partClassName name=\"Spec\" canHaveSubParts=\"false\"/></partClasses>"
        "<relation name=\"Doc Spec\" displayName=\"Doc Spec\" icon=\"I\" createAllowed=\"true\" expandAllowed=\"true\">"
        "<leftObject name=\"Doc\"/><rightObject name=\"Spec\"/><form name=\"Create\">"
        "<formAttribute name=\"note\" widgetType=\"SingleLineEditor\" mode=\"update\" allowedLength=\"40\"/>"
        "</form></relation>");
    KDNGlobVarsTest::SetUp();
    KDNGlobVarsUtil::UnSetUseBatchMode();
    KDNGlobVarsUtil::SetPromptInternalErrors(TRUE);
    CATApplicationFrame::CreateFrame();
    CATDlgNotifyDriver::Reset();
    // The new object starts with one reference of its own; the handle takes a second, and Release
    // gives the first back. From then on the handle and the nodes' m_spCont keep the tree alive,
    // and m_pTree is a plain view of it that owns nothing.
    m_pTree = new CcaRelTree();
    m_spTree = m_pTree;
    m_pTree->Release();
  }
  void TearDown() override {
    // The order matters. The fixture's node handles go first, then the loop carries out delayed
    // destructions while the frame still exists, and runs again for what deleting the frame has
    // queued. The tree handle is dropped after that, so a dialog ending in either loop can still
    // reach the tree; m_pTree must not be used afterwards.
    m_Nodes.clear();
    RunLoop();
    CATApplicationFrame::DeleteFrame();
    RunLoop();
    m_spTree = NULL_var;
    CATDlgNotifyDriver::Reset();
    KDNGlobVarsTest::TearDown();
  }
  static void RunLoop() { CATApplication::MainApplication()->RunUntilIdle(); }
  KDNIRepNode_var Node(const std::string& iKey, const std::string& iClass, const std::string& iPartNumber = "",
                       const KDNIPdmNode_var& spGraphNode = NULL_var) {
    CcaRepNode* pNode = new CcaRepNode();
    // An empty part number makes a node without the "CatiaPartNumber" value; "S-PN" makes one that
    // carries it, which is what the instance-name tests build their "S-PN.1" from.
    pNode->m_spPdmNode = iPartNumber.empty()
                             ? kdn_ui_test::ModelObjNode(iKey, iClass)
                             : kdn_ui_test::ModelObjNode(iKey, iClass, {{"CatiaPartNumber", iPartNumber}}, "");
    // A node of the PDM graph replaces the one just made, so iClass and iPartNumber then have no
    // effect on what GetPdmNode returns; iKey still sets the key the tree node reports.
    if (!!spGraphNode) pNode->m_spPdmNode = spGraphNode;
    pNode->m_Key = iKey;
    pNode->m_spCont = m_spTree;
    KDNIRepNode_var spNode(pNode);
    pNode->Release();
    // The fixture keeps a handle on each node until TearDown, so a node outlives the statement
    // that made it whether or not a dialog holds on to it.
    m_Nodes.push_back(spNode);
    return spNode;
  }

  CcaRelTree* m_pTree = nullptr;
  KDNIRepNodeCont_var m_spTree;
  std::vector<KDNIRepNode_var> m_Nodes;
};

TEST_F(CreateClassAttrsRelation, ARelationNeedsBothTreeNodesAndItsInstance) {
  // A null handle, but its address is a valid pointer. The dialog tells the two apart:
  // &spNoProduct means a relation without a CATIA instance and is accepted, while a null pointer
  // in its place is the third row's assertion failure.
  const CATIProduct_var spNoProduct;
  struct Row {
    const char* name;
    bool left, right, instance;
    const char* error;
  } Rows[] = {
      {"no left node", false, true, true, "NoInterfaceERR_1002"},
      {"no right node", true, false, true, "NoInterfaceERR_1002"},
      {"no instance pointer", true, true, false, "AssertionFailedERR_1003"},
  };
  for (const Row& r : Rows) {
    SCOPED_TRACE(r.name);
    std::string Caught;
    KDNCreateClassAttrsDialog* pDialog = nullptr;
    // The refusal comes as a CATError thrown by the constructor, so the assignment does not happen
    // and pDialog stays null. The message id is copied before the error is released, since the
    // error may be gone afterwards.
    CATTry {
      pDialog = new KDNCreateClassAttrsDialog(
          "Doc Spec", KDNCreateClassAttrsDialog::CREATE_RELATION, "test", NULL_var,
          r.left ? Node("L", "Doc") : KDNIRepNode_var(), r.right ? Node("S", "Spec") : KDNIRepNode_var(),
          r.instance ? &spNoProduct : nullptr, nullptr);
    }
    CATCatch(CATError, pError) {
      Caught = pError->GetMsgId();
      pError->Release();
    }
    CATEndTry;
    EXPECT_EQ(nullptr, pDialog);
    EXPECT_NE(std::string::npos, Caught.find(r.error)) << Caught;
    // Clears the error left behind by this row, so that the next row or test does not start with
    // it.
    CATError::CATCleanLastError();
  }
}

// A dialog of another creation type, outside a synchronisation, creates
// nothing: the refusal names both kinds it can create directly.
TEST_F(CreateClassAttrsRelation, AnotherCreationTypeIsRefusedWithoutASynchronisation) {
  // The type 2 is neither CREATE_OBJECT nor CREATE_RELATION, as the assertion text shows.
  // PerformCreate is called directly, without Build, since the refusal depends on the creation
  // type and not on a form.
  KDNCreateClassAttrsDialog* pDialog = new KDNCreateClassAttrsDialog("Sheet", 2, "test", NULL_var);
  const CATListValCATUnicodeString Names;
  const CATListPtrKDNAttributeValuesContainer Values;
  // Both flags start as TRUE, so finding bContinueFailed FALSE afterwards proves that the call
  // wrote it before it refused.
  unsigned char bContinue = TRUE, bContinueFailed = TRUE;
  EXPECT_EQ("AssertionFailedERR_1003 (m_CreationType == CREATE_OBJECT) || (m_CreationType == CREATE_RELATION)",
            kdn_test::Outcome(pDialog->PerformCreate(Names, Values, &bContinue, &bContinueFailed)));
  EXPECT_FALSE(bContinueFailed);
  // Without the output flag nothing else happens.
  EXPECT_EQ("AssertionFailedERR_1003 pOriginalContinueProcessingFailed != NULL",
            kdn_test::Outcome(pDialog->PerformCreate(Names, Values, &bContinue, nullptr)));
  EXPECT_TRUE(m_pTree->m_Created.empty());
  pDialog->RequestDelayedDestruction();
  RunLoop();
}

TEST_F(CreateClassAttrsRelation, OkCreatesTheRelationWithTheFormsValuesAndTheCopiedPositions) {
  KDNSchemaRelation* pRelation = nullptr;
  ASSERT_EQ(S_OK, KDNSchemaUtil::GetSchemaRelationPtr("Doc Spec", &pRelation, ""));
  KDNSchemaForm* pForm = nullptr;
  ASSERT_EQ(S_OK, pRelation->GetFormPtr("Create", &pForm));
  const CATIProduct_var spNoProduct;
  KDNCreateClassAttrsDialog* pDialog =
      new KDNCreateClassAttrsDialog("Doc Spec", KDNCreateClassAttrsDialog::CREATE_RELATION, "test", NULL_var,
                                    Node("L", "Doc"), Node("S", "Spec"), &spNoProduct, nullptr);
  CATListValCATBaseUnknown_var Positions;
  // The position is a PDM node, not a tree node: the record reads its key through KDNIPdmNode_var
  // and prints it as "[P]".
  Positions.Append(kdn_ui_test::ModelObjNode("P", "Doc"));
  pDialog->SetCopyPositionPdmNodes(Positions);
  ASSERT_EQ(S_OK, pDialog->Build(pForm, FALSE, NULL_var, NULL_var));
  pDialog->SetVisibility(CATDlgShow);
  CATDialog* pNote = CATDlgWidgetDriver::FindWidget(pDialog, "note");
  ASSERT_NE(nullptr, pNote) << CATDlgWidgetDriver::Dump(pDialog);
  // The text holds markup characters and quotes on purpose. The record must show it unchanged, so
  // escaping or stripping it anywhere between the field and CreateRelation makes the comparison
  // fail.
  ASSERT_EQ(S_OK, CATDlgWidgetDriver::Type(pNote, "<b>R&D</b> \"x\""));
  ASSERT_EQ(S_OK, CATDlgWidgetDriver::Press(pDialog, "OK")) << CATDlgWidgetDriver::LastError();
  EXPECT_EQ((std::vector<std::string>{"Doc Spec: L -> S {note=<b>R&D</b> \"x\"} [P]"}), m_pTree->m_Created);
  EXPECT_TRUE(CATDlgNotifyDriver::TakeShownBoxes().empty());
  // The dialog ends by delayed destruction, which the loop carries out, so looking for a live
  // dialog is meaningful only after this call.
  RunLoop();
  EXPECT_EQ(nullptr, CATDlgWidgetDriver::FindLiveDialog("KDNCreateClassAttrsDialog"));

  // The heading names the object the relation leads to: an object that
  // cannot describe itself builds no form.
  const KDNIRepNode_var spMute = Node("T", "Spec");
  // The cast from the interface back to the class works because the node implements the interface
  // by BOA and is one object. The result must be set before Build, which asks the right-hand node
  // for its description.
  dynamic_cast<CcaRepNode*>(spMute.operator->())->m_hrDescription = E_FAIL;
  KDNCreateClassAttrsDialog* pMuteDialog = new KDNCreateClassAttrsDialog(
      "Doc Spec", KDNCreateClassAttrsDialog::CREATE_RELATION, "test", NULL_var, Node("L", "Doc"), spMute, &spNoProduct,
      nullptr);
  EXPECT_EQ("HResultFailedERR_1001 m_spIRepNodeOnRightObject->GetNodeDescriptionString",
            kdn_test::Outcome(pMuteDialog->Build(pForm, FALSE, NULL_var, NULL_var)));
  EXPECT_EQ(nullptr, pMuteDialog->GetFormAttrListCont());
  // The one entry is the relation of the first dialog; the failed Build added none.
  EXPECT_EQ(1u, m_pTree->m_Created.size());
  // Empties the list of shown boxes, so that anything the failed Build displayed is not left for
  // later checks.
  CATDlgNotifyDriver::TakeShownBoxes();
  pMuteDialog->RequestDelayedDestruction();
  RunLoop();
}

// Apply creates the relation and keeps the dialog open and usable for the
// next one (a plain PDM class outside a synchronisation); OK then ends it.
TEST_F(CreateClassAttrsRelation, ApplyKeepsTheDialogForTheNextRelation) {
  KDNSchemaForm* pForm = nullptr;
  ASSERT_EQ(S_OK, KDNSchemaUtil::GetFormPtr("Doc Spec", "Create", &pForm));
  const CATIProduct_var spNoProduct;
  KDNCreateClassAttrsDialog* pDialog =
      new KDNCreateClassAttrsDialog("Doc Spec", KDNCreateClassAttrsDialog::CREATE_RELATION, "test", NULL_var,
                                    Node("L", "Doc"), Node("S", "Spec"), &spNoProduct, nullptr);
  ASSERT_EQ(S_OK, pDialog->Build(pForm, FALSE, NULL_var, NULL_var));
  pDialog->SetVisibility(CATDlgShow);
  CATDialog* pNote = CATDlgWidgetDriver::FindWidget(pDialog, "note");
  ASSERT_NE(nullptr, pNote) << CATDlgWidgetDriver::Dump(pDialog);
  ASSERT_EQ(S_OK, CATDlgWidgetDriver::Type(pNote, "first"));
  ASSERT_EQ(S_OK, CATDlgWidgetDriver::Press(pDialog, "Apply")) << CATDlgWidgetDriver::LastError();
  // The loop runs before the check, because a dialog that had asked for its end would still be
  // found until then. Finding it afterwards shows that Apply asked for no such thing.
  RunLoop();
  ASSERT_EQ(pDialog, CATDlgWidgetDriver::FindLiveDialog("KDNCreateClassAttrsDialog")) << "Apply keeps the dialog";
  // The widget pointer from before Apply is used again, so this also requires that Apply leaves
  // the form's widgets in place rather than building new ones.
  ASSERT_EQ(S_OK, CATDlgWidgetDriver::Type(pNote, "second"));
  ASSERT_EQ(S_OK, CATDlgWidgetDriver::Press(pDialog, "OK")) << "the buttons are usable again: "
                                                           << CATDlgWidgetDriver::LastError();
  EXPECT_EQ((std::vector<std::string>{"Doc Spec: L -> S {note=first}", "Doc Spec: L -> S {note=second}"}),
            m_pTree->m_Created);
  RunLoop();
  EXPECT_EQ(nullptr, CATDlgWidgetDriver::FindLiveDialog("KDNCreateClassAttrsDialog"));

  // A class the session counts among its CATIA files makes one item only:
  // Apply ends the dialog as OK does.
  ASSERT_EQ(S_OK, KDNStoreSession({{"CATProductType", "TST_Product"},
                                   {"CATPartType", "Doc Spec"},
                                   {"CATDrawingType", "TST_Drawing"}}));
  pDialog = new KDNCreateClassAttrsDialog("Doc Spec", KDNCreateClassAttrsDialog::CREATE_RELATION, "test", NULL_var,
                                          Node("L", "Doc"), Node("S", "Spec"), &spNoProduct, nullptr);
  ASSERT_EQ(S_OK, pDialog->Build(pForm, FALSE, NULL_var, NULL_var));
  pDialog->SetVisibility(CATDlgShow);
  pNote = CATDlgWidgetDriver::FindWidget(pDialog, "note");
  ASSERT_NE(nullptr, pNote) << CATDlgWidgetDriver::Dump(pDialog);
  ASSERT_EQ(S_OK, CATDlgWidgetDriver::Type(pNote, "third"));
  ASSERT_EQ(S_OK, CATDlgWidgetDriver::Press(pDialog, "Apply")) << CATDlgWidgetDriver::LastError();
  RunLoop();
  // The record still holds "first" and "second" from the dialog above, so three entries mean that
  // this Apply created exactly one more relation.
  EXPECT_EQ(3u, m_pTree->m_Created.size());
  EXPECT_EQ(nullptr, CATDlgWidgetDriver::FindLiveDialog("KDNCreateClassAttrsDialog")) << "one file, one dialog";
}

// A new relation between two PDM-window parts without a CATIA instance: the
// instance-name field (the session's "CatiaInstanceNameAttribute") offers the
// child's part number with the first counter, and OK sends it; without the
// session attribute, or when it names no field of the form, the form is
// left as it is.
TEST_F(CreateClassAttrsRelation, TheInstanceNameFieldOffersTheChildsPartNumberWithACounter) {
  KDNSchemaForm* pForm = nullptr;
  ASSERT_EQ(S_OK, KDNSchemaUtil::GetFormPtr("Doc Spec", "Create", &pForm));
  const struct {
    const char* pcInstanceNameAttr;  // null: the session has none
    const char* pcShown;
  } Cases[] = {{nullptr, ""}, {"note", "S-PN.1"}, {"other", ""}};
  for (const auto& c : Cases) {
    SCOPED_TRACE(c.pcInstanceNameAttr ? c.pcInstanceNameAttr : "(none)");
    // Session attributes outlast a dialog, so each case starts from none; otherwise
    // "CatiaInstanceNameAttribute" from one case could still be there in the next. The relation
    // type is stored in all three cases, which leaves the instance-name attribute as the one
    // difference.
    KDNPdmSessionUtil::RemoveAllPdmSessionAttributes();
    KDNSessionAttrs Session = {{"CatiaDocStructRelType", "Doc Spec"}};
    if (c.pcInstanceNameAttr) Session.push_back({"CatiaInstanceNameAttribute", c.pcInstanceNameAttr});
    ASSERT_EQ(S_OK, KDNStoreSession(Session));
    const CATIProduct_var spNoProduct;
    KDNCreateClassAttrsDialog* pDialog =
        new KDNCreateClassAttrsDialog("Doc Spec", KDNCreateClassAttrsDialog::CREATE_RELATION, "test", NULL_var,
                                      Node("L", "Doc"), Node("S", "Spec", "S-PN"), &spNoProduct, nullptr);
    ASSERT_EQ(S_OK, pDialog->Build(pForm, FALSE, NULL_var, NULL_var));
    pDialog->SetVisibility(CATDlgShow);
    CATDialog* pNote = CATDlgWidgetDriver::FindWidget(pDialog, "note");
    ASSERT_NE(nullptr, pNote) << CATDlgWidgetDriver::Dump(pDialog);
    EXPECT_EQ(c.pcShown, CATDlgWidgetDriver::ShownValue(pNote));
    ASSERT_EQ(S_OK, CATDlgWidgetDriver::Press(pDialog, "OK")) << CATDlgWidgetDriver::LastError();
    ASSERT_FALSE(m_pTree->m_Created.empty());
    // Only the newest entry is compared, as the record grows with each case. The value shown is
    // the value sent: "{note=S-PN.1}" in the second case and "{note=}" in the other two.
    EXPECT_EQ(std::string("Doc Spec: L -> S {note=") + c.pcShown + "}", m_pTree->m_Created.back());
    RunLoop();
  }
  KDNPdmSessionUtil::RemoveAllPdmSessionAttributes();
}

// A relation for an instance already in CATIA: its own name is taken under
// its father (by the instance itself), so the field offers the child's part
// number with a counter, checked among the father's children too; when a
// child there already carries that name, the field stays empty.
TEST_F(CreateClassAttrsRelation, TheInstanceNameFieldForACatiaInstanceOffersAFreeCounter) {
  const struct {
    const char* pcFile;
    const char* pcSiblings;  // further instance lines of the assembly
    const char* pcShown;
  } Cases[] = {{"ASM1.CATProduct", "", "S-PN.1"},
               {"ASM2.CATProduct", "instance\t1\tS-PN.1\tfile\tSPEC.CATPart\t\n", ""}};
  const std::filesystem::path Folder = m_Folder / "structure";
  std::filesystem::create_directories(Folder);
  // The part file is written first, since both assemblies name it as the file of their instances.
  // Its part number "S-PN" is the same as the one given to the right-hand node below.
  std::ofstream(Folder / "SPEC.CATPart", std::ios::binary) << "CATStandInDocument\t1\tCATPart\n"
                                                           << "product\t1\tS-PN\nend\n";
  KDNSchemaForm* pForm = nullptr;
  ASSERT_EQ(S_OK, KDNSchemaUtil::GetFormPtr("Doc Spec", "Create", &pForm));
  KDNPdmSessionUtil::RemoveAllPdmSessionAttributes();
  ASSERT_EQ(S_OK, KDNStoreSession({{"CatiaDocStructRelType", "Doc Spec"}, {"CatiaInstanceNameAttribute", "note"}}));
  for (const auto& c : Cases) {
    SCOPED_TRACE(c.pcFile);
    // Each assembly holds the instance Bracket.7, and the second also a sibling called S-PN.1. The
    // files have different names, so the second case opens its own document and not the one still
    // open from the first.
    std::ofstream(Folder / c.pcFile, std::ios::binary)
        << "CATStandInDocument\t1\tCATProduct\n"
        << "product\t1\tASM\ninstance\t1\tBracket.7\tfile\tSPEC.CATPart\t\n"
        << c.pcSiblings << "end\n";
    CATDocument* pAsmDoc = nullptr;
    ASSERT_EQ(S_OK, CATDocumentServices::Open((Folder / c.pcFile).string().c_str(), pAsmDoc));
    // Unlike spNoProduct elsewhere, this handle refers to a real instance with a father, and so
    // with siblings whose names count.
    const CATIProduct_var spInstance = KDNTestChildNamed(KDNTestRootProduct(pAsmDoc), "Bracket.7");
    ASSERT_TRUE(!!spInstance);
    KDNCreateClassAttrsDialog* pDialog =
        new KDNCreateClassAttrsDialog("Doc Spec", KDNCreateClassAttrsDialog::CREATE_RELATION, "test", NULL_var,
                                      Node("L", "Doc"), Node("S", "Spec", "S-PN"), &spInstance, nullptr);
    ASSERT_EQ(S_OK, pDialog->Build(pForm, FALSE, NULL_var, NULL_var));
    pDialog->SetVisibility(CATDlgShow);
    CATDialog* pNote = CATDlgWidgetDriver::FindWidget(pDialog, "note");
    ASSERT_NE(nullptr, pNote) << CATDlgWidgetDriver::Dump(pDialog);
    // With the sibling S-PN.1 present the field is empty and does not move on to S-PN.2. That
    // differs from a name carried by a relation of the PDM parent, where the next counter is
    // offered.
    EXPECT_EQ(c.pcShown, CATDlgWidgetDriver::ShownValue(pNote));
    pDialog->RequestDelayedDestruction();
    RunLoop();
  }
  KDNPdmSessionUtil::RemoveAllPdmSessionAttributes();
}

// The parent already has a structure relation carrying "S-PN.1": the field
// offers the next counter, and OK with the taken name is refused with the
// warning naming it; nothing is created and the dialog stays open.
TEST_F(CreateClassAttrsRelation, OkRefusesAnInstanceNameTheParentsRelationsCarry) {
  using kdn_response_xml::AttrXml;
  // The response describes L with one relation R-1 to X, a Spec other than the S used below. The
  // clash is therefore between two children of the same parent, and the name "S-PN.1" sits on the
  // relation, not on the object.
  const std::string Response =
      "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<response><function name=\"seed\">" +
      kdn_response_xml::ObjectXml("L", "Doc") +
      kdn_response_xml::ObjectXml("X", "Spec", kdn_response_xml::KdnInfoXml({{"CatiaPartNumber", "S-PN"}})) +
      kdn_response_xml::RelationXml("R-1", "Doc Spec",
                                    AttrXml("itemtype", "Doc Spec") + AttrXml("source_id", "L") +
                                        AttrXml("related_id", "X") +
                                        kdn_response_xml::KdnInfoXml({{"CatiaInstanceName", "S-PN.1"}})) +
      "</function><return>OK</return></response>";
  CATListValCATBaseUnknown_var Objects;
  ASSERT_EQ("ok", kdn_test::Outcome(KDNPdmGraphUtil::UpdatePdmGraph(kdn_test::ParseDocument(Response.c_str()),
                                                                    &Objects, nullptr)));
  KDNIPdmNode_var spLeft;
  // The list holds several objects, so L is picked by its key rather than by its place; the list
  // counts from 1.
  for (int i = 1; i <= Objects.Size(); i++)
    if (KDNIPdmNode_var(Objects[i])->GetPdmKey() == "L") spLeft = Objects[i];
  ASSERT_TRUE(!!spLeft);
  KDNPdmSessionUtil::RemoveAllPdmSessionAttributes();
  ASSERT_EQ(S_OK, KDNStoreSession({{"CatiaDocStructRelType", "Doc Spec"}, {"CatiaInstanceNameAttribute", "note"}}));
  KDNSchemaForm* pForm = nullptr;
  ASSERT_EQ(S_OK, KDNSchemaUtil::GetFormPtr("Doc Spec", "Create", &pForm));
  const CATIProduct_var spNoProduct;
  // The left node is given the graph's own L. A node made afresh with the same key would not be
  // the one the response was read into, and the test is about the relations found on that graph
  // node.
  KDNCreateClassAttrsDialog* pDialog =
      new KDNCreateClassAttrsDialog("Doc Spec", KDNCreateClassAttrsDialog::CREATE_RELATION, "test", NULL_var,
                                    Node("L", "Doc", "", spLeft), Node("S", "Spec", "S-PN"), &spNoProduct, nullptr);
  ASSERT_EQ(S_OK, pDialog->Build(pForm, FALSE, NULL_var, NULL_var));
  pDialog->SetVisibility(CATDlgShow);
  CATDialog* pNote = CATDlgWidgetDriver::FindWidget(pDialog, "note");
  ASSERT_NE(nullptr, pNote) << CATDlgWidgetDriver::Dump(pDialog);
  EXPECT_EQ("S-PN.2", CATDlgWidgetDriver::ShownValue(pNote));
  ASSERT_EQ(S_OK, CATDlgWidgetDriver::Type(pNote, "S-PN.1"));
  // The result is not asserted, because here OK is expected to be refused; the checks below look
  // at the effects instead.
  CATDlgWidgetDriver::Press(pDialog, "OK");
  EXPECT_TRUE(m_pTree->m_Created.empty());
  // All texts are joined, each with a line end, so the comparison also fails when a second box
  // appears beside the expected warning.
  std::string Shown;
  for (const CATDlgNotifyDriver::Box& Box : CATDlgNotifyDriver::TakeShownBoxes())
    Shown += Box.text.ConvertToStdString() + "\n";
  EXPECT_EQ("The instance name \"S-PN.1\" is already in use.\n", Shown);
  EXPECT_NE(nullptr, CATDlgWidgetDriver::FindLiveDialog("KDNCreateClassAttrsDialog"));
  pDialog->RequestDelayedDestruction();
  RunLoop();
  KDNPdmSessionUtil::RemoveAllPdmSessionAttributes();
}

// A "Register" form that asks for it has a clear button, which empties the
// fields but those marked "DoNotClear".
TEST_F(CreateClassAttrsRelation, TheClearButtonKeepsTheFieldsMarkedDoNotClear) {
  KDNSchemaForm* pForm = nullptr;
  ASSERT_EQ(S_OK, KDNSchemaUtil::GetFormPtr("Sheet", "Register", &pForm));
  KDNCreateClassAttrsDialog* pDialog = new KDNCreateClassAttrsDialog("Sheet", "test", NULL_var);
  ASSERT_EQ(S_OK, pDialog->Build(pForm, FALSE, NULL_var, NULL_var));
  pDialog->SetVisibility(CATDlgShow);
  // Both fields are filled first: "note" needs something to lose and "kept" something to keep, or
  // the check after the press would pass without the button doing anything.
  ASSERT_EQ(S_OK, CATDlgWidgetDriver::Type(CATDlgWidgetDriver::FindWidget(pDialog, "note"), "gone"));
  ASSERT_EQ(S_OK, CATDlgWidgetDriver::Type(CATDlgWidgetDriver::FindWidget(pDialog, "kept"), "stays"));
  CATDialog* pClear = CATDlgWidgetDriver::FindWidget(pDialog, "Clear values");
  ASSERT_NE(nullptr, pClear) << CATDlgWidgetDriver::Dump(pDialog);
  ASSERT_EQ(S_OK, CATDlgWidgetDriver::Press(pClear));
  EXPECT_EQ("", CATDlgWidgetDriver::ShownValue(CATDlgWidgetDriver::FindWidget(pDialog, "note")));
  EXPECT_EQ("stays", CATDlgWidgetDriver::ShownValue(CATDlgWidgetDriver::FindWidget(pDialog, "kept")));
  pDialog->RequestDelayedDestruction();
  RunLoop();
}

// The insert button, offered while the clipboard held an object, fills the
// form with its values; once the clipboard is empty it does nothing: the
// typed value stays, nothing is shown and the dialog stays open. A dialog
// made to create an object that is no part offers no insert button, also
// when it shows a "Register" form.
TEST_F(CreateClassAttrsRelation, TheInsertButtonFillsFromTheClipboardAndDoesNothingWhenItIsEmpty) {
  const KDNIPdmNode_var spClipNode(kdn_ui_test::ModelObjNode("C1", "Sheet", {}, "<a name=\"note\">from-clip</a>"));
  ASSERT_EQ(S_OK, KDNGlobVarsUtil::SetClipboardPdmNode(spClipNode));
  KDNSchemaForm* pForm = nullptr;
  ASSERT_EQ(S_OK, KDNSchemaUtil::GetFormPtr("Sheet", "Register", &pForm));
  {
    // Built from the same form and with the same clipboard content as the dialog further down, so
    // the creation type alone accounts for the missing insert button.
    KDNCreateClassAttrsDialog* pCreateDialog = new KDNCreateClassAttrsDialog("Sheet", "test", NULL_var);
    ASSERT_EQ(S_OK, pCreateDialog->Build(pForm, FALSE, NULL_var, NULL_var));
    EXPECT_EQ(nullptr, CATDlgWidgetDriver::FindWidget(pCreateDialog, "Insert from clipboard"))
        << CATDlgWidgetDriver::Dump(pCreateDialog);
    pCreateDialog->RequestDelayedDestruction();
    RunLoop();
  }
  KDNCreateClassAttrsDialog* pDialog =
      new KDNCreateClassAttrsDialog("Sheet", KDNCreateClassAttrsDialog::REGISTER_CATIA_FILE, "test", NULL_var);
  ASSERT_EQ(S_OK, pDialog->Build(pForm, FALSE, NULL_var, NULL_var));
  pDialog->SetVisibility(CATDlgShow);
  // The button is looked up while the clipboard still holds the object. The same pointer is
  // pressed again after the clipboard has been emptied, so the button stays in the dialog and it
  // is its action that finds nothing to insert.
  CATDialog* pInsert = CATDlgWidgetDriver::FindWidget(pDialog, "Insert from clipboard");
  ASSERT_NE(nullptr, pInsert) << CATDlgWidgetDriver::Dump(pDialog);
  CATDialog* pNote = CATDlgWidgetDriver::FindWidget(pDialog, "note");
  ASSERT_EQ(S_OK, CATDlgWidgetDriver::Press(pInsert)) << CATDlgWidgetDriver::LastError();
  EXPECT_EQ("from-clip", CATDlgWidgetDriver::ShownValue(pNote));

  // The typed value differs from both the clipboard's "from-clip" and an empty field, so a second
  // press that inserted the old object again or cleared the field would show.
  ASSERT_EQ(S_OK, CATDlgWidgetDriver::Type(pNote, "typed"));
  KDNGlobVarsUtil::SetClipboardPdmNode(NULL_var);
  ASSERT_EQ(S_OK, CATDlgWidgetDriver::Press(pInsert)) << CATDlgWidgetDriver::LastError();
  EXPECT_EQ("typed", CATDlgWidgetDriver::ShownValue(pNote));
  EXPECT_TRUE(CATDlgNotifyDriver::TakeShownBoxes().empty());
  EXPECT_FALSE(pDialog->IsBeingDestroyed());
  pDialog->RequestDelayedDestruction();
  RunLoop();
}

}  // namespace create_class_attrs_test
