// The compact query dialogs: the classes each offers, their short layout
// (no link frame, no button bar, a fixed-size result list, Apply
// insensitive), the special dialog's input, and the query for the
// synchronisation to the BOM with the action dialog that opened it, closed
// in either order.

#include <gtest/gtest.h>

#include "KDNSchemaObject.h"

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "../KDNUIBase/KDNFormFrameTestSupport.h"
#include "CATCommandSelector.h"
#include "CATDlgCheckButton.h"
#include "CATDlgCombo.h"
#include "CATDlgFrame.h"
#include "CATDlgMultiList.h"
#include "CATMsgCatalog.h"
#include "CATDlgNotifyDriver.h"
#include "KDNDialog.h"
#include "KDNDialogElements.h"
#include "KDNFakeNodes.h"
#include "KDNFormAttrListCont.h"
#include "KDNGlobVarsUtil.h"
#include "KDNQueryForInsertDialog.h"
#include "KDNPdmSessionUtil.h"
#include "KDNQueryNeighborContextDialog.h"
#include "KDNSchemaUtil.h"
#include "KDNSessionTestSupport.h"
#include "KDNQueryForSyncToBomDialog.h"
#include "KDNSpecialQueryDialog.h"
#include "KDNSyncBomActionDialog.h"

namespace query_variants_test {

using namespace kdn_formframe_test;

const char* const kQueryVariantsSchema =
    "<partClasses><partClassName name=\"TST_Assembly\" canHaveSubParts=\"true\"/>"
    "<partClassName name=\"TST_Piece\" canHaveSubParts=\"false\"/></partClasses>"
    "<object name=\"TST_Assembly\" displayName=\"Assembly\" icon=\"I_KdnPdmObject\">"
    "<action name=\"Query\"/><form name=\"Query\"><formAttribute name=\"item_number\" widgetType=\"SingleLineEditor\" "
    "mode=\"update\" listViewRelevant=\"true\"/></form></object>"
    "<object name=\"TST_Piece\" displayName=\"Piece\" icon=\"I_KdnPdmObject\">"
    "<action name=\"Query\"/><form name=\"Query\"><formAttribute name=\"item_number\" widgetType=\"SingleLineEditor\" "
    "mode=\"update\" listViewRelevant=\"true\"/></form></object>"
    "<object name=\"TST_Sheet\" displayName=\"Sheet\" icon=\"I_KdnPdmObject\">"
    "<action name=\"Query\"/><form name=\"Query\"><formAttribute name=\"item_number\" widgetType=\"SingleLineEditor\" "
    "mode=\"update\"/></form></object>"
    "<object name=\"QZ_ConfigurationExpression\" displayName=\"Configuration\" icon=\"I_KdnPdmObject\">"
    "<action name=\"Query\"/><form name=\"Query\"><formAttribute name=\"item_number\" widgetType=\"SingleLineEditor\" "
    "mode=\"update\"/></form></object>";

// A PDM object of a class with the values of its attributes.
class QvPdmObject : public KDNFakePdmObjNode {
  CATDeclareClass;

 public:
  std::map<std::string, std::string> m_Attrs;
  CATUnicodeString m_usClass;
  HRESULT GetClassName(CATUnicodeString* pusClassName) override {
    *pusClassName = m_usClass;
    return S_OK;
  }
  HRESULT AttributeIsDefined(const CATUnicodeString& usAttrName, CATBoolean* pbIsDefined) override {
    *pbIsDefined = m_Attrs.count(usAttrName.ConvertToStdString()) ? TRUE : FALSE;
    return S_OK;
  }
  HRESULT GetStringAttributeValue(const CATUnicodeString& usAttrName, CATUnicodeString* pusValue, CATBoolean,
                                  CATBoolean) override {
    const auto it = m_Attrs.find(usAttrName.ConvertToStdString());
    if (it == m_Attrs.end()) return E_FAIL;
    *pusValue = it->second.c_str();
    return S_OK;
  }
  using KDNFakePdmObjNode::GetStringAttributeValue;
};
CATImplementClass(QvPdmObject, Implementation, KDNFakePdmObjNode, CATNull);

// The action dialog of the synchronisation to the BOM for an unmapped CATIA
// child, hidden while its query is open, as its OK leaves it. It has no
// records of the sync-to-BOM engine: a part handed to it is refused by its
// own check of the child record.
KDNSyncBomActionDialog* QvActionDialog() {
  KDNSyncBomActionDialog* pAction = new KDNSyncBomActionDialog(nullptr, nullptr, nullptr, "CAD-1", "");
  pAction->SetVisibility(CATDlgHide);
  return pAction;
}

// The text of the error a failed call left.
std::string QvFailureText(HRESULT hr) {
  CATError* pError = CATError::CATGetLastError(hr);
  const std::string Text = pError ? pError->GetNLSMessage().ConvertToStdString() : std::string();
  if (pError) pError->Release();
  CATError::CATCleanLastError();
  return Text;
}

class QueryVariantsTest : public FormFrameTest {
 protected:
  void SetUp() override {
    FormFrameTest::SetUp();
    kdn_current_schema_test::SchemaXml Xml = FrameSchemaXml();
    Xml.Add("<attribute name=\"item_number\" displayName=\"Number\"/>");
    Xml.Add(kQueryVariantsSchema);
    ASSERT_EQ(S_OK, m_Schema.Install(Xml)) << m_Schema.LastError();
  }
  static std::vector<std::string> Lines(KDNQueryDialog* pDialog) {
    std::vector<std::string> Result;
    CATDlgCombo* pCombo = dynamic_cast<CATDlgCombo*>(CATDlgWidgetDriver::FindWidget(pDialog, "KDNQueryList"));
    if (!pCombo) return Result;
    for (int i = 0; i < pCombo->GetLineCount(); ++i) {
      CATUnicodeString usLine;
      pCombo->GetLine(usLine, i);
      Result.push_back(usLine.ConvertToChar());
    }
    return Result;
  }
  void TearDown() override {
    (void)KDNStoreSession({});
    FormFrameTest::TearDown();
  }
  // Carries out the ends that were asked for.
  static void RunEnds() { (void)CATCommandSelector::DestroyPending(); }
};

TEST_F(QueryVariantsTest, TheSyncToBomQueryOffersThePartClassesInACompactFrame) {
  KDNSyncBomActionDialog* pAction = QvActionDialog();
  KDNQueryForSyncToBomDialog* pQuery =
      new KDNQueryForSyncToBomDialog(pAction, "KDNQueryForSyncToBomDialog", 0x8040201);
  ASSERT_EQ(S_OK, pQuery->Build());
  EXPECT_EQ(Lines(pQuery), (std::vector<std::string>{"Assembly", "Piece"}));
  // Shown by its build, the first class chosen, nothing to apply yet.
  EXPECT_EQ(pQuery->GetVisibility(), CATDlgShow);
  EXPECT_EQ(pQuery->GetVisibleDialogElements(), pQuery->GetDialogElements(1));
  EXPECT_EQ(pQuery->GetButtonSensitivity("Apply"), CATDlgDisable);
  EXPECT_EQ(CATDlgWidgetDriver::FindWidget(pQuery, "OuterLinkFrame"), nullptr);
  EXPECT_EQ(CATDlgWidgetDriver::FindWidget(pQuery, "ButtonFrame"), nullptr);
  EXPECT_EQ(pQuery->GetDialogElements(1)->m__LinkFrame, nullptr);
  EXPECT_EQ(pQuery->GetDialogElements(1)->m__pContextMenu, nullptr);
  CATDlgMultiList* pList =
      dynamic_cast<CATDlgMultiList*>(pQuery->GetDialogElements(1)->m__ResultFrame->GetChildFromChildNumber(1));
  ASSERT_NE(pList, nullptr);
  EXPECT_EQ(pList->GetVisibleTextWidth(), 60);
  EXPECT_EQ(pList->GetVisibleLineCount(), 25);
  pQuery->RequestDelayedDestruction();
  pAction->RequestDelayedDestruction();
  RunEnds();
}

// The compact title is the dialog's own text with the user logged in, when
// there is one, and the busy title adds the wait text. The schema's base
// part class comes first in the sync-to-BOM query, a second time when it is
// one of the part classes too, each line with a record of its own.
TEST_F(QueryVariantsTest, TheTitleNamesTheUserAndTheBasePartClassComesFirst) {
  kdn_current_schema_test::SchemaXml Xml = FrameSchemaXml();
  Xml.Add("<attribute name=\"item_number\" displayName=\"Number\"/>");
  std::string Schema = kQueryVariantsSchema;
  Schema.replace(Schema.find("<partClasses>"), std::string("<partClasses>").size(),
                 "<partClasses baseClassName=\"TST_Piece\">");
  Xml.Add(Schema);
  ASSERT_EQ(S_OK, m_Schema.Install(Xml)) << m_Schema.LastError();
  struct Row {
    const char* pcUser;
    std::string Title;
  } Rows[] = {{"", "Find the PDM object"}, {"tester", "Find the PDM object (logged in as tester)"}};
  for (const Row& R : Rows) {
    SCOPED_TRACE(R.pcUser);
    (void)KDNPdmSessionUtil::ClearSessionLoginInformation();
    if (*R.pcUser)
      ASSERT_EQ(S_OK, KDNPdmSessionUtil::SetSessionLoginInformation(R.pcUser, "secret", "<login/>", "Aras", "db"));
    KDNSyncBomActionDialog* pAction = QvActionDialog();
    KDNQueryForSyncToBomDialog* pQuery =
        new KDNQueryForSyncToBomDialog(pAction, "KDNQueryForSyncToBomDialog", 0x8040201);
    ASSERT_EQ(S_OK, pQuery->Build());
    EXPECT_EQ(pQuery->GetTitle().ConvertToStdString(), R.Title);
    EXPECT_EQ(pQuery->GetBusyTitle().ConvertToStdString(), R.Title + " - please wait ...");
    EXPECT_EQ(Lines(pQuery), (std::vector<std::string>{"Piece", "Assembly", "Piece"}));
    ASSERT_EQ(pQuery->GetDialogElementsCount(), 3);
    EXPECT_NE(pQuery->GetDialogElements(1), pQuery->GetDialogElements(3));
    EXPECT_EQ(pQuery->GetDialogElements(1)->m__ClassName.ConvertToStdString(), "TST_Piece");
    EXPECT_EQ(pQuery->GetDialogElements(3)->m__ClassName.ConvertToStdString(), "TST_Piece");
    EXPECT_EQ(pQuery->GetVisibleDialogElements(), pQuery->GetDialogElements(1));
    KDNSpecialQueryDialog* pSpecial =
        new KDNSpecialQueryDialog("QZ_ConfigurationExpression", "KDNSpecialQueryDialog", 0x2040201);
    ASSERT_EQ(S_OK, pSpecial->Build());
    const std::string Special = *R.pcUser ? "Find the configuration (logged in as tester)" : "Find the configuration";
    EXPECT_EQ(pSpecial->GetTitle().ConvertToStdString(), Special);
    pSpecial->RequestDelayedDestruction();
    pQuery->RequestDelayedDestruction();
    pAction->RequestDelayedDestruction();
    RunEnds();
  }
  (void)KDNPdmSessionUtil::ClearSessionLoginInformation();
}

// Either dialog may go first: the query hands control back to an action
// dialog that is still open (it shows itself again), once, and never calls
// one that has gone.
TEST_F(QueryVariantsTest, TheSyncToBomQueryAndItsActionDialogCloseInEitherOrder) {
  struct Order {
    const char* pcName;
    bool bActionFirst;
  };
  for (const Order& Row : {Order{"query first", false}, Order{"action dialog first", true}}) {
    KDNSyncBomActionDialog* pAction = QvActionDialog();
    KDNQueryForSyncToBomDialog* pQuery =
        new KDNQueryForSyncToBomDialog(pAction, "KDNQueryForSyncToBomDialog", 0x8040201);
    ASSERT_EQ(S_OK, pQuery->Build()) << Row.pcName;
    if (Row.bActionFirst) {
      pAction->RequestDelayedDestruction();
      RunEnds();
      EXPECT_EQ(pQuery->GetSyncBomActionDialog(), nullptr) << Row.pcName;
    } else {
      EXPECT_EQ(pQuery->GetSyncBomActionDialog(), pAction) << Row.pcName;
      EXPECT_EQ(pAction->GetVisibility(), CATDlgHide) << Row.pcName;
    }
    ASSERT_EQ(S_OK, CATDlgWidgetDriver::Press(pQuery, "Cancel")) << Row.pcName;
    if (!Row.bActionFirst) {
      EXPECT_EQ(pAction->GetVisibility(), CATDlgShow) << Row.pcName;
      pAction->SetVisibility(CATDlgHide);
    }
    // A second close (the close box after Cancel) gives nothing back again.
    pQuery->OnCancelPressed(nullptr, nullptr, nullptr);
    if (!Row.bActionFirst) EXPECT_EQ(pAction->GetVisibility(), CATDlgHide) << Row.pcName;
    EXPECT_TRUE(pQuery->IsBeingDestroyed()) << Row.pcName;
    RunEnds();
    if (!Row.bActionFirst) {
      pAction->RequestDelayedDestruction();
      RunEnds();
    }
  }
}

// The picked part's key goes to the action dialog while it is open (which
// refuses it here by its own check: it has no child record), and to nobody
// once it has gone.
TEST_F(QueryVariantsTest, ThePartIdGoesToTheActionDialogOnlyWhileItIsOpen) {
  KDNSyncBomActionDialog* pAction = QvActionDialog();
  KDNQueryForSyncToBomDialog* pQuery =
      new KDNQueryForSyncToBomDialog(pAction, "KDNQueryForSyncToBomDialog", 0x8040201);
  ASSERT_EQ(S_OK, pQuery->Build());
  HRESULT hr = pQuery->SetPartToSyoncToBom("");
  EXPECT_FALSE(SUCCEEDED(hr));
  EXPECT_NE(QvFailureText(hr).find("usPartId.GetLengthInChar() > 0"), std::string::npos);
  hr = pQuery->SetPartToSyoncToBom("PART-1");
  EXPECT_FALSE(SUCCEEDED(hr));
  const std::string Refused = QvFailureText(hr);
  EXPECT_NE(Refused.find("m_pPsnToBomChild != NULL"), std::string::npos) << Refused;
  pAction->RequestDelayedDestruction();
  RunEnds();
  hr = pQuery->SetPartToSyoncToBom("PART-2");
  EXPECT_FALSE(SUCCEEDED(hr));
  const std::string Gone = QvFailureText(hr);
  EXPECT_NE(Gone.find("pSyncBomActionDialog != NULL"), std::string::npos) << Gone;
  pQuery->RequestDelayedDestruction();
  RunEnds();
}

TEST_F(QueryVariantsTest, TheSpecialQueryOffersItsOneClassAndKeepsTheLastInput) {
  KDNSpecialQueryDialog* pQuery = new KDNSpecialQueryDialog("QZ_ConfigurationExpression", "KDNSpecialQueryDialog", 0x2040201);
  CATListValCATBaseUnknown_var First, Second;
  First.Append(CATBaseUnknown_var());
  First.Append(CATBaseUnknown_var());
  Second.Append(CATBaseUnknown_var());
  pQuery->SetInputData(First, "SetA");
  pQuery->SetInputData(Second, "SetB");
  EXPECT_EQ(pQuery->GetInputNodes().Size(), 1);
  EXPECT_EQ(std::string(pQuery->GetAction().ConvertToChar()), "SetB");
  ASSERT_EQ(S_OK, pQuery->Build());
  EXPECT_EQ(Lines(pQuery), (std::vector<std::string>{"Configuration"}));
  // Shown by its creator, not by its build.
  EXPECT_EQ(pQuery->GetVisibility(), CATDlgHide);
  pQuery->SetVisibility(CATDlgShow);
  // Cancel ends it.
  ASSERT_EQ(S_OK, CATDlgWidgetDriver::Press(pQuery, "Cancel"));
  EXPECT_TRUE(pQuery->IsBeingDestroyed());
  RunEnds();
}

// A variant that adds its classes its own way: the build asks the variant's
// own class builder for each offered class.
class RecordingSpecialQueryDialog : public KDNSpecialQueryDialog {
 public:
  using KDNSpecialQueryDialog::KDNSpecialQueryDialog;
  std::vector<std::string> m_Built;
  HRESULT BuildQueryDialogWidgets(KDNSchemaObject* pSchemaObject, int iAttributeFrameHeight, int iAttributeFrameWidth,
                                  bool bIsFirst) override {
    m_Built.push_back(std::string(pSchemaObject ? pSchemaObject->GetName().ConvertToChar() : "<none>") +
                      (bIsFirst ? " first" : ""));
    return KDNSpecialQueryDialog::BuildQueryDialogWidgets(pSchemaObject, iAttributeFrameHeight, iAttributeFrameWidth,
                                                          bIsFirst);
  }
};

TEST_F(QueryVariantsTest, TheBuildAddsEachClassThroughTheVariantsOwnBuilder) {
  RecordingSpecialQueryDialog* pQuery =
      new RecordingSpecialQueryDialog("QZ_ConfigurationExpression", "KDNSpecialQueryDialog", 0x2040201);
  ASSERT_EQ(S_OK, pQuery->Build());
  EXPECT_EQ(pQuery->m_Built, (std::vector<std::string>{"QZ_ConfigurationExpression first"}));
  EXPECT_EQ(Lines(pQuery), (std::vector<std::string>{"Configuration"}));
  pQuery->RequestDelayedDestruction();
  RunEnds();
}

TEST_F(QueryVariantsTest, AClassTheSchemaDoesNotKnowFailsTheBuildAndEndsTheDialog) {
  KDNSpecialQueryDialog* pQuery = new KDNSpecialQueryDialog("QZ_Unknown", "KDNSpecialQueryDialog", 0x2040201);
  EXPECT_FALSE(SUCCEEDED(pQuery->Build()));
  EXPECT_TRUE(pQuery->IsBeingDestroyed());
  CATError::CATCleanLastError();
  (void)CATDlgNotifyDriver::TakeShownBoxes();
  RunEnds();
}

// The classes each dialog offers, in a session of parts and in one of
// CATIA files (where the assembly class stands for CATProducts and the piece
// class for CATParts; the configuration class is neither).
TEST_F(QueryVariantsTest, EachDialogOffersTheClassesItsUseCanTake) {
  struct Row {
    const char* pcSession;
    std::vector<std::string> Insert, Neighbour;
  };
  // A drawing can be queried but never goes into a product structure; with
  // no class to offer there is nothing to query.
  for (const Row& R : {Row{"parts", {"Assembly", "Piece"}, {"Assembly"}},
                       Row{"files", {"Assembly", "Piece"}, {"Assembly"}}, Row{"none", {}, {}}}) {
    const std::string Session = R.pcSession;
    ASSERT_EQ(S_OK, KDNStoreSession(Session == "parts" ? KDNSessionAttrs{{"UseBomPartStructure", "true"}}
                                    : Session == "files"
                                        ? KDNSessionAttrs{{"UseBomPartStructure", "false"},
                                                          {"CATProductType", "TST_Assembly"},
                                                          {"CATPartType", "TST_Piece"},
                                                          {"CATDrawingType", "TST_Sheet"}}
                                        : KDNSessionAttrs{{"UseBomPartStructure", "false"},
                                                          {"CATProductType", "TST_Elsewhere"},
                                                          {"CATPartType", "TST_Elsewhere"},
                                                          {"CATDrawingType", "TST_Sheet"}}));
    KDNQueryForInsertDialog* pInsert = new KDNQueryForInsertDialog("KDNQueryForInsertDialog", 0x2040001);
    ASSERT_EQ(S_OK, pInsert->Build()) << R.pcSession;
    EXPECT_EQ(Lines(pInsert), R.Insert) << R.pcSession;
    EXPECT_EQ(pInsert->GetButtonSensitivity("OK"), R.Insert.empty() ? CATDlgDisable : CATDlgEnable) << R.pcSession;
    // One load-with-links check button per class.
    if (!R.Insert.empty()) {
      ASSERT_NE(pInsert->GetDialogElements(1)->m__LinkFrame, nullptr);
      EXPECT_EQ(pInsert->GetDialogElements(1)->m__LinkFrame->GetChildCount(), 1) << R.pcSession;
    }
    KDNQueryNeighborContextDialog* pNeighbour =
        new KDNQueryNeighborContextDialog(KDNIRepNode_var(), "KDNQueryNeighborContextDialog", 0x8040201);
    ASSERT_EQ(S_OK, pNeighbour->Build()) << R.pcSession;
    EXPECT_EQ(Lines(pNeighbour), R.Neighbour) << R.pcSession;
    pInsert->RequestDelayedDestruction();
    pNeighbour->RequestDelayedDestruction();
    RunEnds();
  }
}

// The query for insert offers the query actions the schema lists in a button
// frame of their own, a frame even when no name is one it knows.
TEST_F(QueryVariantsTest, TheInsertQueryAddsTheListedActionsInAButtonFrame) {
  ASSERT_EQ(S_OK, KDNStoreSession(KDNSessionAttrs{{"UseBomPartStructure", "true"}}));
  struct Row {
    const char* pcActions;
    bool bFrame;
    std::vector<std::string> Controls;
  };
  const char* const Known[] = {"ReplaceExistingCheckButton", "CountButton", "ClearAttributeValuesButton",
                               "ClearResultListButton", "OpenInNewPdmWindowButton", "ExecuteExternalButton"};
  for (const Row& R : {Row{"<queryDialogActions><action name=\"Count\"/><action name=\"Bogus\"/>"
                           "<action name=\"ClearResultList\"/></queryDialogActions>",
                           true,
                           {"CountButton", "ClearResultListButton"}},
                       Row{"<queryDialogActions><action name=\"count\"/></queryDialogActions>", true, {}},
                       Row{"<queryDialogActions/>", false, {}}}) {
    SCOPED_TRACE(R.pcActions);
    kdn_current_schema_test::SchemaXml Xml = FrameSchemaXml();
    Xml.Add("<attribute name=\"item_number\" displayName=\"Number\"/>");
    Xml.Add(kQueryVariantsSchema);
    Xml.Add(R.pcActions);
    ASSERT_EQ(S_OK, m_Schema.Install(Xml)) << m_Schema.LastError();
    KDNQueryForInsertDialog* pInsert = new KDNQueryForInsertDialog("KDNQueryForInsertDialog", 0x2040001);
    ASSERT_EQ(S_OK, pInsert->Build());
    EXPECT_EQ(CATDlgWidgetDriver::FindWidget(pInsert, "ButtonFrame") != nullptr, R.bFrame);
    std::vector<std::string> Found;
    for (const char* pcControl : Known)
      if (CATDlgWidgetDriver::FindWidget(pInsert, pcControl)) Found.push_back(pcControl);
    EXPECT_EQ(Found, R.Controls);
    pInsert->RequestDelayedDestruction();
    RunEnds();
  }
}

// Each class's load-with-links check button of the query for insert: shown
// with the user's option only when the schema shows it in queries; else
// hidden and unticked, so an insert never loads links the user cannot see.
TEST_F(QueryVariantsTest, TheInsertQuerysLinkButtonsFollowTheSchemaAndTheUsersOption) {
  ASSERT_EQ(S_OK, KDNStoreSession(KDNSessionAttrs{{"UseBomPartStructure", "true"}}));
  struct Row {
    bool bSchemaShows, bOption;
  };
  for (const Row& R : {Row{false, true}, Row{true, true}, Row{true, false}}) {
    SCOPED_TRACE(std::string(R.bSchemaShows ? "shown" : "not shown") + (R.bOption ? ", option on" : ", option off"));
    kdn_current_schema_test::SchemaXml Xml = FrameSchemaXml();
    Xml.Add("<attribute name=\"item_number\" displayName=\"Number\"/>");
    Xml.Add(kQueryVariantsSchema);
    if (R.bSchemaShows) Xml.Add("<showLoadWithLinkInQuery value=\"true\"/>");
    ASSERT_EQ(S_OK, m_Schema.Install(Xml)) << m_Schema.LastError();
    ASSERT_EQ(S_OK, KDNGlobVarsUtil::SetShowLoadWithLinks(R.bOption ? TRUE : FALSE));
    KDNQueryForInsertDialog* pInsert = new KDNQueryForInsertDialog("KDNQueryForInsertDialog", 0x2040001);
    ASSERT_EQ(S_OK, pInsert->Build());
    const std::vector<std::string> Classes = Lines(pInsert);
    ASSERT_FALSE(Classes.empty());
    for (int i = 1; i <= static_cast<int>(Classes.size()); ++i) {
      ASSERT_NE(pInsert->GetDialogElements(i)->m__LinkFrame, nullptr);
      CATDlgCheckButton* pWithLinks =
          dynamic_cast<CATDlgCheckButton*>(pInsert->GetDialogElements(i)->m__LinkFrame->GetChildFromChildNumber(1));
      ASSERT_NE(pWithLinks, nullptr) << Classes[i - 1];
      EXPECT_EQ(std::string(pWithLinks->GetName().CastToCharPtr()), "Load with links") << Classes[i - 1];
      EXPECT_EQ(pWithLinks->GetVisibility(), static_cast<CATULong>(R.bSchemaShows ? CATDlgShow : CATDlgHide))
          << Classes[i - 1];
      EXPECT_EQ(pWithLinks->GetState(),
                static_cast<CATULong>(R.bSchemaShows && R.bOption ? CATDlgCheck : CATDlgUncheck))
          << Classes[i - 1];
    }
    pInsert->RequestDelayedDestruction();
    RunEnds();
  }
  ASSERT_EQ(S_OK, KDNGlobVarsUtil::SetShowLoadWithLinks(TRUE));
}

// The replace dialog opens on the superseding object's class, its search
// form showing the object's values.
TEST_F(QueryVariantsTest, TheReplaceDialogStartsFromTheSupersedingObject) {
  ASSERT_EQ(S_OK, KDNStoreSession({{"UseBomPartStructure", "true"}}));
  QvPdmObject* pObject = new QvPdmObject();
  pObject->m_usClass = "TST_Piece";
  pObject->m_Attrs["item_number"] = "P-7";
  const KDNIPdmNode_var spObject(static_cast<KDNIPdmObjNode*>(pObject));
  pObject->Release();
  KDNQueryForInsertDialog* pReplace = new KDNQueryForInsertDialog("KDNQueryForInsertDialog", 0x2040001);
  pReplace->SetInsertReplace(KDN_INSERTREPLACE_REPLACE);
  pReplace->SetSupersedingPdmNode(spObject);
  ASSERT_EQ(S_OK, pReplace->Build());
  EXPECT_EQ(pReplace->GetVisibleDialogElements(), pReplace->GetDialogElements(2));
  EXPECT_EQ(CATDlgWidgetDriver::ShownValue(CATDlgWidgetDriver::FindWidget(pReplace, "KDNQueryList")), "Piece");
  EXPECT_EQ(CATDlgWidgetDriver::ShownValue(
                CATDlgWidgetDriver::FindWidget(pReplace, "OuterFormAttrListContFrame/TST_Piece/item_number")),
            "P-7");
  pReplace->RequestDelayedDestruction();
  RunEnds();
}

// The result columns of the insert and compact dialogs take their widths
// from the installation's values for the class and attribute: a width of 1
// or more, hidden for 0 or a value that is no number, 10 without a value.
// The installation's "QueryAttributeFrameWidth", when it is a number, sizes
// the compact dialog's search forms; the insert dialog keeps the schema's.
TEST_F(QueryVariantsTest, TheResultColumnsTakeTheInstalledWidths) {
  ASSERT_EQ(S_OK, KDNStoreSession({{"UseBomPartStructure", "true"}}));
  char acFolder[] = "/tmp/kdn_qvwidths_XXXXXX";
  ASSERT_NE(mkdtemp(acFolder), nullptr);
  const std::string Folder = acFolder;
  m_Env.Set("CATMsgCatalogPath", Folder + ":" + FixtureDir() + ":" + kdn_test::SourceDir() + "/resources/msgcatalog");
  int iAttrHeight = 0, iSchemaWidth = 0, iListHeight = 0, iListWidth = 0;
  ASSERT_EQ(S_OK, KDNSchemaUtil::GetQryDlgDimensions(&iAttrHeight, &iSchemaWidth, &iListHeight, &iListWidth));
  struct Case {
    const char* pcValues;
    int iAssemblyWidth;  // 0: hidden
    int iPieceWidth;
    int iCompactFormWidth;
  } Cases[] = {
      {"QueryResultMultiList.TST_Assembly.item_number = \"25\";\nQueryResultMultiList.TST_Piece.item_number = \"0\";\n"
       "QueryAttributeFrameWidth = \"444\";\n",
       25, 0, 444},
      {"QueryResultMultiList.TST_Piece.item_number = \"wide\";\nQueryAttributeFrameWidth = \"wide\";\n", 10, 0,
       iSchemaWidth},
      {"QueryResultMultiList.TST_Piece.item_number = \"-3\";\nQueryResultMultiList.TST_Assembly.item_number = \"1\";\n",
       1, 0, iSchemaWidth},
  };
  auto FormWidth = [](KDNQueryDialog* pDialog) {
    CATDlgFrame* pFrame = pDialog->GetDialogElements(1)->m__pFormAttrListContFrame;
    CATDialog* pForm = pFrame ? pFrame->GetChildFromChildNumber(1) : nullptr;
    // The form is sized with its height before its width.
    return pForm ? pForm->GetRectDimensions().width : -1;
  };
  auto Width = [](KDNQueryDialog* pDialog, int iClass) {
    CATDlgMultiList* pList = dynamic_cast<CATDlgMultiList*>(
        pDialog->GetDialogElements(iClass)->m__ResultFrame->GetChildFromChildNumber(1));
    if (!pList) return -1;
    return pList->GetColumnVisibility(1) == CATDlgHide ? 0 : pList->GetColumnTextWidth(1);
  };
  for (const Case& c : Cases) {
    SCOPED_TRACE(c.pcValues);
    {
      // The widths are resources; the same keys among the dialog's texts
      // are no widths.
      std::ofstream Out(Folder + "/KDNQueryDialog.CATRsc", std::ios::trunc);
      Out << c.pcValues;
      std::ofstream Texts(Folder + "/KDNQueryDialog.CATNls", std::ios::trunc);
      Texts << "QueryAttributeFrameWidth = \"333\";\nQueryResultMultiList.TST_Assembly.item_number = \"0\";\n"
               "QueryResultMultiList.TST_Piece.item_number = \"7\";\n";
    }
    CATMsgCatalog::ResetCache();
    KDNSyncBomActionDialog* pAction = QvActionDialog();
    KDNQueryForSyncToBomDialog* pCompact =
        new KDNQueryForSyncToBomDialog(pAction, "KDNQueryForSyncToBomDialog", 0x8040201);
    ASSERT_EQ(S_OK, pCompact->Build());
    KDNQueryForInsertDialog* pInsert = new KDNQueryForInsertDialog("KDNQueryForInsertDialog", 0x2040001);
    ASSERT_EQ(S_OK, pInsert->Build());
    // The insert dialog offers the select-part class first when there is one.
    ASSERT_EQ(Lines(pInsert), (std::vector<std::string>{"Assembly", "Piece"}));
    EXPECT_EQ(FormWidth(pCompact), c.iCompactFormWidth);
    EXPECT_EQ(FormWidth(pInsert), iSchemaWidth);
    for (KDNQueryDialog* pDialog : {static_cast<KDNQueryDialog*>(pCompact), static_cast<KDNQueryDialog*>(pInsert)}) {
      EXPECT_EQ(Width(pDialog, 1), c.iAssemblyWidth) << pDialog->GetName().CastToCharPtr();
      EXPECT_EQ(Width(pDialog, 2), c.iPieceWidth) << pDialog->GetName().CastToCharPtr();
    }
    pInsert->RequestDelayedDestruction();
    pCompact->RequestDelayedDestruction();
    pAction->RequestDelayedDestruction();
    RunEnds();
  }
  std::error_code Ignored;
  std::filesystem::remove_all(Folder, Ignored);
}

}  // namespace query_variants_test
