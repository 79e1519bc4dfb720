// The context menus of a tree node: the PDM window's chain per window kind,
// node kind, version and authoring tool, the query dialog's entries and their
// availability from the PDM node's permissions, the restriction of a multiple
// selection, the claim/unclaim headers, and the key sets.

#include <algorithm>
#include <string>
#include <vector>

#include "../KDNModelRepNodeCont/KDNRepNodeContTestFixture.h"
#include "CATCmdAccess.h"
#include "CATCmdContainer.h"
#include "CATCmdSeparator.h"
#include "CATApplicationFrame.h"
#include "CATCmdStarter.h"
#include "CATErrorMacros.h"
#include "CATDocument.h"
#include "CATDocumentType.h"
#include "CATEventSubscriber.h"
#include "CATFrmEditor.h"
#include "CATFrmLayout.h"
#include "CATFrmWindow.h"
#include "CATSession.h"
#include "CATListValKDNContextMenuInfo.h"
#include "KDNContextMenuInfo.h"
#include "KDNHashTableStringValue.h"
#include "KDNHashTableUtil.h"
#include "KDNHtUtil.h"
#include "KDNIKdnFrmWindow.h"
#include "KDNIPdmObjNode.h"
#include "KDNIPdmRelNode.h"
#include "KDNSchema.h"
#include "KDNSchemaObject.h"
#include "KDNSchemaRelation.h"
#include "KDNSessionTestSupport.h"
#include "KDNStubKdnFrmWindow.h"
#include "KDNSystemUtil.h"
#include "KDNTraceTestSupport.h"

// A PDM window of a given kind: a frame window whose PDM-window data answers
// the kind (the values of KDNPdmWindowType).
class RepMenuTestWindow : public CATFrmWindow {
  CATDeclareClass;

public:
  explicit RepMenuTestWindow(int iType)
      : CATFrmWindow("PDM window"), m_iType(iType) {}
  int m_iType;
};
CATImplementClass(RepMenuTestWindow, Implementation, CATFrmWindow, CATNull);

class RepMenuTestWindowData : public KDNIKdnFrmWindow {
  CATDeclareClass;

public:
  KDNPdmWindowType GetPdmWindowType() override {
    RepMenuTestWindow *pWindow = dynamic_cast<RepMenuTestWindow *>(GetImpl());
    return static_cast<KDNPdmWindowType>(pWindow ? pWindow->m_iType : 0);
  }
  HRESULT GetWindowTitle(CATUnicodeString *pusTitle) override {
    if (pusTitle)
      *pusTitle = "PDM window";
    return S_OK;
  }
  HRESULT SetNecessaryData(CATFrmNavigGraphicWindow *,
                           KDNIRepNodeCont_var *) override {
    return E_NOTIMPL;
  }
  HRESULT Initialize() override { return E_NOTIMPL; }
  HRESULT SetBackgroundColor(const CATBoolean &) override { return E_NOTIMPL; }
  HRESULT GetFrmWindowPtr(CATFrmWindow **) override { return E_NOTIMPL; }
  HRESULT SetRepNodeContainer(KDNIRepNodeCont_var *) override {
    return E_NOTIMPL;
  }
  HRESULT GetRepNodeContainer(KDNIRepNodeCont_var *) override {
    return E_NOTIMPL;
  }
  HRESULT Update(const CATBoolean &, const CATBoolean &,
                 const CATUnicodeString &) override {
    return E_NOTIMPL;
  }
  HRESULT UpdateWindowTitle() override { return E_NOTIMPL; }
  HRESULT Cleanup() override { return E_NOTIMPL; }
  void SetPdmWindowType(KDNPdmWindowType) override {}
  void SetLoadedFromKdnDoc(CATBoolean) override {}
  CATBoolean GetLoadedFromKdnDoc() override { return FALSE; }
};
CATImplementClass(RepMenuTestWindowData, DataExtension, CATBaseUnknown,
                  RepMenuTestWindow);
CATImplementBOA(KDNIKdnFrmWindow, RepMenuTestWindowData);

// The program's document type, reduced to what opening a PDM window needs,
// and the PDM-window data of the windows of its documents (only those
// answer).
class RepMenuTestKdnDocType : public CATDocumentType {
public:
  HRESULT InitNew(CATDocument &) override { return S_OK; }
  HRESULT Read(CATDocument &, const CATDocumentRecords &,
               const CATUnicodeString &) override {
    return S_OK;
  }
  HRESULT Write(CATDocument &, CATDocumentRecords &) override { return S_OK; }
};

// Counts the windows that leave the layout.
class RepMenuTestWindowWatch : public CATEventSubscriber {
public:
  void OnDeleted(CATCallbackEvent, void *, CATNotification *, CATSubscriberData,
                 CATCallback) {
    ++m_iDeleted;
  }
  int m_iDeleted = 0;
};

class RepMenuTestKdnDocWindow : public KDNStubKdnFrmWindow {
  CATDeclareClass;
};
CATImplementClass(RepMenuTestKdnDocWindow, DataExtension, CATBaseUnknown,
                  CATFrmWindow);
static const int kRepMenuTestKdnDocWindowRegistered =
    (CATRegisterClassInterface(
         RepMenuTestKdnDocWindow::MetaObject(), IID_KDNIKdnFrmWindow,
         [](CATBaseUnknown *p) -> void * {
           RepMenuTestKdnDocWindow *pExtension =
               dynamic_cast<RepMenuTestKdnDocWindow *>(p);
           CATFrmWindow *pWindow =
               pExtension ? dynamic_cast<CATFrmWindow *>(pExtension->GetImpl())
                          : nullptr;
           CATFrmEditor *pEditor = pWindow ? pWindow->GetEditor() : nullptr;
           CATDocument *pDocument = pEditor ? pEditor->GetDocument() : nullptr;
           if (!pDocument || pDocument->GetType() != "KDNDoc")
             return nullptr;
           return static_cast<void *>(
               static_cast<KDNIKdnFrmWindow *>(pExtension));
         }),
     0);

namespace rep_menu_test {

// Every plain action, in menu order.
const std::vector<std::string> kAllActions = {"DeExpand",
                                              "CompareStructure",
                                              "OpenInNewPdmWindow",
                                              "CheckIn",
                                              "CheckOut",
                                              "CheckInAll",
                                              "CheckOutAll",
                                              "Promote",
                                              "Revise",
                                              "UpdateSubCmpRels",
                                              "UpdateParentCmpRel",
                                              "LoadStructure",
                                              "LoadStructureCurrent",
                                              "LoadStructureReleased",
                                              "SelectNodes",
                                              "LoadInContext",
                                              "AddTemp",
                                              "Open",
                                              "OpenDrawingWithRelated3D",
                                              "OpenDrawingWithRelated3DCurrent",
                                              "OpenCatalog",
                                              "OpenCatalogForEdit",
                                              "OpenWithLinks",
                                              "NewestVersionInfo",
                                              "TempOpen",
                                              "Highlight",
                                              "CopyAttributes",
                                              "RelateToPart",
                                              "RelateNonBomToPart",
                                              "ShowNeighbor",
                                              "SyncStrucFileToPart",
                                              "Execute",
                                              "Properties",
                                              "UpdateItem",
                                              "DeleteItem",
                                              "DeleteRelation",
                                              "CreateNewVersion",
                                              "DeleteNewestVersion",
                                              "UnlinkAndDeleteNewestVersion",
                                              "Duplicate",
                                              "DuplicateStructure",
                                              "DuplicateDelete",
                                              "DuplicateSupersede",
                                              "OpenInAras"};

std::string ContextActions(const std::vector<std::string> &iNames,
                           const std::string &iUsedIn) {
  std::string Xml;
  for (const std::string &Name : iNames)
    Xml += "<contextAction name=\"" + Name + "\" usedIn=\"" + iUsedIn + "\"/>";
  return Xml;
}

// The schema of the menu tests: "Assembly" declares what iAssemblyActions
// says; "Part BOM" runs Assembly -> Component (expand and multi-expand both
// ways) and declares the configuration action; "Part Document" runs
// Assembly -> Document with levels.
kdn_current_schema_test::SchemaXml
MenuSchemaXml(const std::string &iAssemblyActions) {
  kdn_current_schema_test::SchemaXml Xml;
  Xml.Add("<partClasses baseClassName=\"Part\">"
          "<partClassName name=\"Assembly\" canHaveSubParts=\"true\"/>"
          "<partClassName name=\"Component\" canHaveSubParts=\"false\"/>"
          "</partClasses>")
      .Add("<pdmTree name=\"Models\"><pdmTreeRel class=\"Part Document\" "
           "direction=\"LEFT_TO_RIGHT\"/></pdmTree>")
      .Add(
          "<object name=\"Assembly\" displayName=\"Assembly\" "
          "icon=\"I_KdnAssembly\">" +
          iAssemblyActions +
          "<customExpand><pdmTreeRef name=\"Models\"/></customExpand></object>")
      .Add("<object name=\"Component\" displayName=\"Component\" "
           "icon=\"I_KdnComponent\">" +
           ContextActions({"Open", "Properties"}, "PdmWindow,QueryDialog") +
           "</object>")
      .Add("<object name=\"Document\" displayName=\"Document\" "
           "icon=\"I_KdnDocument\"/>")
      .Add("<relation name=\"Part BOM\" displayName=\"Part BOM\" "
           "icon=\"I_KdnPartBom\" createAllowed=\"true\" "
           "expandAllowed=\"true\">" +
           ContextActions({"SetConfigInfoOnRelations", "Properties",
                           "DeleteRelation", "DeExpand"},
                          "PdmWindow") +
           "<leftToRightRelationship name=\"BOM\" displayName=\"BOM\" "
           "multipleExpand=\"true\"/>"
           "<rightToLeftRelationship name=\"UsedIn\" displayName=\"UsedIn\" "
           "multipleExpand=\"true\"/>"
           "<leftObject name=\"Assembly\"/><rightObject "
           "name=\"Component\"/></relation>")
      .Add("<relation name=\"Part Document\" displayName=\"Part Document\" "
           "icon=\"I_KdnPartDoc\" "
           "createAllowed=\"true\" expandAllowed=\"true\" info=\"D\">"
           "<leftToRightRelationship name=\"Docs\" displayName=\"Docs\" "
           "setMultiExpandLevels=\"true\"/>"
           "<leftObject name=\"Assembly\"/><rightObject "
           "name=\"Document\"/></relation>");
  return Xml;
}

// Every action (the expand group's too) declared for both menus, a default
// action and one custom context action.
std::string AllAssemblyActions() {
  std::vector<std::string> Names = kAllActions;
  Names.erase(std::remove(Names.begin(), Names.end(), "Open"), Names.end());
  return ContextActions(Names, "PdmWindow,QueryDialog") +
         ContextActions({"Expand", "MultipleExpand",
                         "MultipleExpandWithBomChildren", "CustomExpand"},
                        "PdmWindow,QueryDialog") +
         "<contextAction name=\"Open\" usedIn=\"PdmWindow,QueryDialog\" "
         "defaultAction=\"true\"/>"
         "<customContextAction name=\"Release\" usedIn=\"QueryDialog\"/>";
}

// A chain as text: a starter as its command id without the common prefix and
// suffix (its name only where it is not the id), "--" for a separator, and a
// sub-menu as "[title]{...}".
std::string Short(const std::string &iId) {
  std::string Id = iId;
  for (const char *pcPrefix : {"KDNPdmWksCtx", "KDNGenWksCtx"})
    if (Id.rfind(pcPrefix, 0) == 0)
      Id = Id.substr(std::string(pcPrefix).size());
  const std::string Suffix = "CmdHdr";
  if (Id.size() > Suffix.size() &&
      Id.compare(Id.size() - Suffix.size(), Suffix.size(), Suffix) == 0)
    Id = Id.substr(0, Id.size() - Suffix.size());
  return Id;
}

std::string ChainText(const CATCmdAccess *pAccess) {
  std::string Text;
  for (; pAccess; pAccess = pAccess->GetNext()) {
    if (!Text.empty())
      Text += " ";
    if (const CATCmdStarter *pStarter =
            dynamic_cast<const CATCmdStarter *>(pAccess)) {
      const std::string Name = pStarter->GetName().CastToCharPtr();
      const std::string Id = pStarter->GetCommand().CastToCharPtr();
      if (Name == "\"dummy\"")
        Text += Id + "(dummy)";
      else
        Text += Name == Id ? Id : Short(Id);
    } else if (const CATCmdContainer *pContainer =
                   dynamic_cast<const CATCmdContainer *>(pAccess)) {
      Text += std::string("[") + pContainer->GetName().CastToCharPtr() + "]{" +
              ChainText(pContainer->GetChild()) + "}";
    } else {
      Text += "--";
    }
  }
  return Text;
}

// The keys of a set, sorted.
std::vector<std::string> Keys(CATHashTabKDNHashTableStringValue *pSet) {
  std::vector<std::string> Names;
  if (!pSet)
    return Names;
  int iPosition = 0;
  while (KDNHashTableStringValue *pValue = pSet->Next(iPosition))
    Names.push_back(pValue->GetKey().ConvertToStdString());
  std::sort(Names.begin(), Names.end());
  return Names;
}

std::string Joined(const std::vector<std::string> &iNames) {
  std::string Text;
  for (const std::string &Name : iNames)
    Text += (Text.empty() ? "" : " ") + Name;
  return Text;
}

// "Name" for an available entry, "(Name)" for a greyed-out one.
std::string EntriesText(const CATListValKDNContextMenuInfo &iEntries) {
  std::string Text;
  for (int i = 1; i <= iEntries.Size(); i++) {
    const std::string Name = iEntries[i].InternalName.ConvertToStdString();
    Text += (Text.empty() ? "" : " ") +
            (iEntries[i].VisibilityState ? Name : "(" + Name + ")");
  }
  return Text;
}

} // namespace rep_menu_test

class RepMenuTest : public RepNodeTest {
protected:
  void SetUp() override {
    RepNodeTest::SetUp();
    ASSERT_TRUE(SUCCEEDED(m_Schema.Install(
        rep_menu_test::MenuSchemaXml(rep_menu_test::AllAssemblyActions()))))
        << m_Schema.LastError();
    KDNPdmSessionUtil::RemoveAllPdmSessionAttributes();
    UseClaimUnclaim(FALSE);
    // The PDM workshop counts as set up: no window is opened on the side.
    KDNGlobVarsUtil::SetContextMenusInitialized(TRUE);
  }
  void TearDown() override {
    for (CATFrmWindow *pWindow : m_Windows)
      pWindow->Release();
    m_Windows.clear();
    KDNPdmSessionUtil::RemoveAllPdmSessionAttributes();
    KDNSystemUtil::s_bIomChecked = FALSE;
    KDNSystemUtil::s_bUseClaimUnclaim = TRUE;
    RepNodeTest::TearDown();
  }

  // The answer of the claim/unclaim question for this test.
  static void UseClaimUnclaim(CATBoolean bUse) {
    KDNSystemUtil::s_bIomChecked = TRUE;
    KDNSystemUtil::s_bUseClaimUnclaim = bUse;
  }
  static void Session(const KDNSessionAttrs &iAttrs) {
    KDNPdmSessionUtil::RemoveAllPdmSessionAttributes();
    ASSERT_EQ(S_OK, KDNPdmSessionUtil::SetPdmSessionInfoNode(
                        KDNSessionParseElement(KDNSessionElementXml(iAttrs))));
  }

  // A PDM window of the kind (owned by the test).
  CATFrmWindow *Window(int iType) {
    CATFrmWindow *pWindow = new RepMenuTestWindow(iType);
    m_Windows.push_back(pWindow);
    return pWindow;
  }

  // The PDM window's chain of the node as text (the chain released); the
  // run's result in *pHr when asked.
  static std::string
  Menu(const KDNIRepNode_var &spRep,
       CATHashTabKDNHashTableStringValue *pRestriction = NULL,
       CATHashTabKDNHashTableStringValue *pExpandRestriction = NULL,
       HRESULT *pHr = NULL) {
    CATCmdAccess *pChain = NULL;
    const HRESULT hr =
        spRep->InitContextMenuInfo(&pChain, pRestriction, pExpandRestriction);
    if (pHr)
      *pHr = hr;
    const std::string Text = rep_menu_test::ChainText(pChain);
    if (pChain)
      pChain->Release();
    return Text;
  }
  static std::vector<std::string> PdmWindowKeys(const KDNIRepNode_var &spRep) {
    CATHashTabKDNHashTableStringValue *pSet = NULL;
    EXPECT_EQ(S_OK,
              spRep->GetContextMenuInfoSetHtPtrs(&pSet, NULL, NULL, NULL));
    return rep_menu_test::Keys(pSet);
  }

  // An object of the class with KdnInfo entries, bound to its schema object
  // as the graph update binds it.
  CATBaseUnknown_var Obj(const std::string &iKey, const std::string &iClass,
                         const kdn_model_pdm_test::Entries &iKdnInfo = {},
                         const std::string &iExtra = "") {
    CATBaseUnknown_var spNode = Object(iKey, iClass);
    kdn_model_pdm_test::Rebind(
        spNode,
        kdn_model_pdm_test::ObjectXml(
            iKey, iClass, kdn_model_pdm_test::KdnInfoXml(iKdnInfo) + iExtra));
    KDNSchemaObject *pSchemaObject = NULL;
    EXPECT_EQ(S_OK,
              m_Schema.Schema()->GetObjectPtr(iClass.c_str(), &pSchemaObject))
        << iClass;
    EXPECT_EQ(S_OK,
              KDNIPdmObjNode_var(spNode)->SetSchemaObjectPtr(pSchemaObject));
    EXPECT_EQ(S_OK, KDNIPdmNode_var(spNode)->SetSchemaNodePtr(pSchemaObject));
    return spNode;
  }
  CATBaseUnknown_var Assembly(const std::string &iKey,
                              const kdn_model_pdm_test::Entries &iKdnInfo = {},
                              const std::string &iExtra = "") {
    return Obj(iKey, "Assembly", iKdnInfo, iExtra);
  }
  // A "Part BOM" relation iLeft -> iRight bound to its schema relation.
  CATBaseUnknown_var Bom(const std::string &iKey,
                         const CATBaseUnknown_var &spLeft,
                         const CATBaseUnknown_var &spRight) {
    CATBaseUnknown_var spNode = Relation(iKey, spLeft, spRight, "Part BOM");
    KDNSchemaRelation *pSchemaRelation = NULL;
    EXPECT_EQ(S_OK,
              m_Schema.Schema()->GetRelationPtr("Part BOM", &pSchemaRelation));
    EXPECT_EQ(S_OK, KDNIPdmRelNode_var(spNode)->SetSchemaRelationPtr(
                        pSchemaRelation));
    EXPECT_EQ(S_OK,
              KDNIPdmNode_var(spNode)->SetSchemaNodePtr(pSchemaRelation));
    return spNode;
  }

  std::vector<CATFrmWindow *> m_Windows;
};

namespace rep_menu_test {

const char *const kGoldenExpandGroup =
    "[Expand]{SingleExpandArasPart BOM-> [Docs]{SingleExpandArasPart "
    "Document->DLevels1 "
    "SingleExpandArasPart Document->DLevels2 SingleExpandArasPart "
    "Document->DLevels3 "
    "SingleExpandArasPart Document->DLevelsSpecific}} [Expand all levels]{MultiExpandArasPart "
    "BOM->} "
    "[Expand along a PDM tree]{PdmTreeArasStdModels(dummy)}";
const char *const kRegularItems =
    "DeExpand CompareStructure OpenInNewWnd CheckIn CheckOut CheckInAll "
    "CheckOutAll Promote Revise "
    "UpdateSubCmpRels UpdateParentCmpRel LoadStructure SelectNodes "
    "LoadInContext AddTemp Open "
    "OpenDrawingWithRelated OpenDrawingWithRelatedCurrent OpenCatalog "
    "OpenCatalogForEdit OpenWithLinks VersionInfo "
    "TempOpen Highlight CopyAttributes RelateToPart RelateNonBomToPart "
    "ShowNeighbor SyncStrucFileToPart Execute "
    "Properties UpdateItem CreateNewVersion DelNewestFileOfBusObj "
    "UnlinkAndDelNewestFileOfBusObj Duplicate "
    "DuplicateStructure DuplicateDelete OpenInAras";
// The custom actions' sub-menu, titled from the installation catalogue.
const char *const kCustomActions = "[Custom actions]{Assembly_Release_CmdHdr(dummy)}";

} // namespace rep_menu_test

TEST_F(RepMenuTest, TheChainOfAnObjectNodeFollowsTheWindowKind) {
  const KDNIRepNodeCont_var spCont = NewCont();
  const std::string Regular =
      std::string("-- ") + rep_menu_test::kGoldenExpandGroup + " " +
      rep_menu_test::kRegularItems + " " + rep_menu_test::kCustomActions;
  struct {
    const char *Name;
    int Type; // -1: no window
    std::string Chain;
  } Rows[] = {
      {"no window", -1, Regular},
      {"regular", 1, Regular},
      {"invalid kind", 0,
       "-- OpenInNewWnd LoadStructure SelectNodes LoadInContext Open "
       "OpenDrawingWithRelated "
       "OpenDrawingWithRelatedCurrent OpenCatalog OpenCatalogForEdit Highlight "
       "Properties UpdateItem"},
      {"neighbourhood search", 2,
       "-- OpenInNewWnd LoadStructure SelectNodes LoadInContext Open "
       "OpenDrawingWithRelated "
       "OpenDrawingWithRelatedCurrent OpenCatalog OpenCatalogForEdit Highlight "
       "Properties UpdateItem"},
      {"compare structure", 3, "-- OpenInNewWnd Properties"},
  };
  for (const auto &Row : Rows) {
    const KDNIRepNode_var spRep =
        Rep(spCont, Assembly(std::string("A-") + Row.Name));
    if (Row.Type >= 0)
      ASSERT_EQ(S_OK, spRep->SetFrmWindowPtr(Window(Row.Type)));
    HRESULT hr = E_FAIL;
    EXPECT_EQ(Row.Chain, Menu(spRep, NULL, NULL, &hr)) << Row.Name;
    EXPECT_EQ(S_OK, hr) << Row.Name << " " << ErrorOf(hr);
    ASSERT_EQ(S_OK, spRep->SetFrmWindowPtr(NULL));
  }

  // Offered for the PDM window, the two load-structure variants without a
  // starter of their own leave a trace line; the delete, which has none
  // either, leaves nothing.
  {
    const KDNIRepNode_var spRep = Rep(spCont, Assembly("A-traced"));
    std::string Chain;
    const std::string Trace = kdn_test::TracedOutput("ON", [&] { Chain = Menu(spRep, NULL, NULL); });
    EXPECT_EQ(Regular, Chain);
    for (const char *pcLine : {"LoadStructureCurrent for PdmWindow not possible",
                               "LoadStructureReleased for PdmWindow not possible"})
      EXPECT_NE(std::string::npos, Trace.find(pcLine)) << pcLine;
    EXPECT_EQ(std::string::npos, Trace.find("DeleteItem for PdmWindow"));
  }

  // The session may offer the superseding duplicate as well.
  Session({{"EnableDuplicateSupersede", "true"}});
  std::string Supersede = Regular;
  Supersede.replace(Supersede.find("DuplicateDelete "), 16,
                    "DuplicateDelete DuplicateSupersede ");
  EXPECT_EQ(Supersede, Menu(Rep(spCont, Assembly("A-supersede")), NULL, NULL));
}

namespace rep_menu_test {

// The availability of the named query entries: "Name", "(Name)" when greyed
// out, "-Name" when missing.
std::string Availability(const CATListValKDNContextMenuInfo &iEntries,
                         const std::vector<std::string> &iNames) {
  std::string Text;
  for (const std::string &Name : iNames) {
    std::string Item = "-" + Name;
    for (int i = 1; i <= iEntries.Size(); i++)
      if (iEntries[i].InternalName.ConvertToStdString() == Name)
        Item = iEntries[i].VisibilityState ? Name : "(" + Name + ")";
    Text += (Text.empty() ? "" : " ") + Item;
  }
  return Text;
}

const std::vector<std::string> kPermissionEntries = {
    "CheckOut", "CheckIn",      "UpdateItem", "Promote",
    "Revise",   "RelateToPart", "Open"};

// How the query dialog's reading of the entries ended: "ok", the returned
// error, or "thrown " and the error thrown.
std::string QueryEntriesOutcome(const KDNIRepNode_var &spRep,
                                CATListValKDNContextMenuInfo *pEntries,
                                CATListValCATBaseUnknown_var *pSelection) {
  std::string Outcome;
  CATTry {
    Outcome = kdn_test::Outcome(
        spRep->GetContextMenuInfo(pEntries, NULL, NULL, pSelection));
  }
  CATCatch(CATError, pError) {
    Outcome = "thrown " + (pError ? std::string(pError->GetMsgId()) + " " +
                                        pError->GetNLSParameter(1)
                                            .ConvertToStdString()
                                  : std::string("<null>"));
    if (pError)
      pError->Release();
  }
  CATEndTry;
  return Outcome;
}

} // namespace rep_menu_test

TEST_F(RepMenuTest, QueryDialogEntriesAreAvailableAsThePermissionEntriesSay) {
  const KDNIRepNodeCont_var spCont = NewCont();
  struct {
    const char *Name;
    kdn_model_pdm_test::Entries KdnInfo;
    std::string Available; // "" : the call fails
  } Rows[] = {
      {"all allowed",
       {{"KdnIsCheckOutAllowed", "true"},
        {"KdnIsCheckInAllowed", "true"},
        {"KdnIsEditAllowed", "true"},
        {"KdnIsPromoteAllowed", "true"},
        {"KdnIsReviseAllowed", "true"}},
       "CheckOut CheckIn UpdateItem Promote Revise RelateToPart Open"},
      {"check-out only",
       {{"KdnIsCheckOutAllowed", "true"},
        {"KdnIsCheckInAllowed", "false"},
        {"KdnIsEditAllowed", "false"},
        {"KdnIsPromoteAllowed", "false"},
        {"KdnIsReviseAllowed", "false"}},
       "CheckOut (CheckIn) (UpdateItem) (Promote) (Revise) (RelateToPart) "
       "Open"},
      {"no promote and revise entries",
       {{"KdnIsCheckOutAllowed", "false"},
        {"KdnIsCheckInAllowed", "true"},
        {"KdnIsEditAllowed", "true"}},
       "(CheckOut) CheckIn UpdateItem (Promote) (Revise) RelateToPart Open"},
      {"no check-in entry",
       {{"KdnIsCheckOutAllowed", "true"}, {"KdnIsEditAllowed", "true"}},
       ""},
  };
  for (const auto &Row : Rows) {
    const KDNIRepNode_var spRep =
        Rep(spCont, Assembly(std::string("Q-") + Row.Name, Row.KdnInfo));
    CATListValKDNContextMenuInfo Entries, ExpandEntries;
    Entries.Append(
        KDNContextMenuInfo(KDN_CTXMNU_INFO_COMMAND, "untouched", "", "", TRUE));
    KDNContextMenuInfo Head;
    const HRESULT hr =
        spRep->GetContextMenuInfo(&Entries, &Head, &ExpandEntries, NULL);
    if (Row.Available.empty()) {
      EXPECT_TRUE(FAILED(hr)) << Row.Name;
      EXPECT_EQ("untouched", rep_menu_test::EntriesText(Entries)) << Row.Name;
      continue;
    }
    ASSERT_EQ(S_OK, hr) << Row.Name << " " << ErrorOf(hr);
    EXPECT_EQ(Row.Available, rep_menu_test::Availability(
                                 Entries, rep_menu_test::kPermissionEntries))
        << Row.Name;
    // The head of the expand sub-menu and its entries: both directions,
    // parted by the separator entry.
    EXPECT_EQ("Expand", Head.InternalName.ConvertToStdString());
    EXPECT_EQ("Expand", Head.DisplayName.ConvertToStdString())
        << "the title of the expand header";
    EXPECT_EQ("KDN_Ctx_Expand", Head.IconName.ConvertToStdString());
    EXPECT_TRUE(Head.VisibilityState);
    EXPECT_EQ("BOM Docs Sep1", rep_menu_test::EntriesText(ExpandEntries));
  }

  // A selection: check-in is available when one selected node allows it;
  // edit and revise follow the node itself.
  const KDNIRepNode_var spOwn =
      Rep(spCont, Assembly("OWN", {{"KdnIsCheckOutAllowed", "false"},
                                   {"KdnIsCheckInAllowed", "false"},
                                   {"KdnIsEditAllowed", "false"}}));
  const KDNIRepNode_var spOther =
      Rep(spCont, Assembly("OTHER", {{"KdnIsCheckOutAllowed", "false"},
                                     {"KdnIsCheckInAllowed", "true"},
                                     {"KdnIsEditAllowed", "true"},
                                     {"KdnIsReviseAllowed", "true"}}));
  CATListValCATBaseUnknown_var Selection;
  Selection.Append(spOwn);
  Selection.Append(spOther);
  CATListValKDNContextMenuInfo Entries;
  ASSERT_EQ(S_OK, spOwn->GetContextMenuInfo(&Entries, NULL, NULL, &Selection));
  EXPECT_EQ(
      "(CheckOut) CheckIn (UpdateItem) (Promote) (Revise) (RelateToPart) Open",
      rep_menu_test::Availability(Entries, rep_menu_test::kPermissionEntries));
  // The default action's title (its header's catalogue text) is marked; its
  // entry is the same otherwise.
  for (int i = 1; i <= Entries.Size(); i++)
    if (Entries[i].InternalName == "Open")
      EXPECT_EQ("Open *", Entries[i].DisplayName.ConvertToStdString());
  // A selected object that is no tree node is an internal error thrown to
  // the caller.
  Selection.Append(CATBaseUnknown_var(Obj("NOT-A-TREE-NODE", "Component")));
  EXPECT_EQ("thrown NoInterfaceERR_1002 spIRepNodeOnSelected",
            rep_menu_test::QueryEntriesOutcome(spOwn, &Entries, &Selection));
}

TEST_F(RepMenuTest, RelationsVersionsAndAuthoringToolsNarrowTheChain) {
  const KDNIRepNodeCont_var spCont = NewCont();
  CATFrmWindow *pRegular = Window(1);
  const CATBaseUnknown_var spRoot = Assembly("ROOT"),
                           spChild = Obj("CHILD", "Component");
  const KDNIRepNode_var spRootRep = Rep(spCont, spRoot);
  const KDNIRepNode_var spRelRep =
      Rep(spCont, Bom("R1", spRoot, spChild), spRootRep, kBomLeftToRight);
  const KDNIRepNode_var spChildRep = Rep(spCont, spChild, spRelRep);
  for (const KDNIRepNode_var &spRep : {spRootRep, spRelRep, spChildRep})
    ASSERT_EQ(S_OK, spRep->SetFrmWindowPtr(pRegular));
  // The relation: its own actions; the session names none of the four
  // configuration actions, so no configuration sub-menu; no expand group.
  EXPECT_EQ("-- DeExpand Properties DeleteRel", Menu(spRelRep));
  // The object below it: its class's actions.
  EXPECT_EQ("-- Open Properties", Menu(spChildRep));

  // A newer version exists: none of the latest-only actions; an external
  // authoring tool: only the actions without the own-tool condition.
  const KDNIRepNode_var spOld = Rep(
      spCont,
      Assembly("OLD", {{"KdnHasVersion", "A"}, {"KdnHasLatestVersion", "B"}}));
  const KDNIRepNode_var spNx = Rep(
      spCont,
      Assembly("NX", {}, kdn_model_pdm_test::AttrXml("authoring_tool", "NX")));
  ASSERT_EQ(S_OK, spOld->SetFrmWindowPtr(pRegular));
  ASSERT_EQ(S_OK, spNx->SetFrmWindowPtr(pRegular));
  const std::string OldChain = Menu(spOld), NxChain = Menu(spNx);
  for (const char *pcLatestOnly :
       {" Promote ", " Revise ", " CreateNewVersion ",
        " DelNewestFileOfBusObj "})
    EXPECT_EQ(std::string::npos, OldChain.find(pcLatestOnly)) << pcLatestOnly;
  EXPECT_NE(std::string::npos, OldChain.find(" CheckOut ")) << OldChain;
  EXPECT_EQ(std::string("-- ") + rep_menu_test::kGoldenExpandGroup +
                " DeExpand OpenInNewWnd LoadStructure SelectNodes "
                "LoadInContext Open OpenDrawingWithRelated "
                "OpenDrawingWithRelatedCurrent OpenCatalog OpenCatalogForEdit "
                "OpenWithLinks VersionInfo Highlight "
                "ShowNeighbor Execute Properties OpenInAras " +
                rep_menu_test::kCustomActions,
            NxChain);
  for (const KDNIRepNode_var &spRep :
       {spRootRep, spRelRep, spChildRep, spOld, spNx})
    spRep->SetFrmWindowPtr(NULL);
}

TEST_F(RepMenuTest,
       KeySetsHoldWhatTheLastFullRunOfferedAndRestrictAMultipleSelection) {
  const KDNIRepNodeCont_var spCont = NewCont();
  CATFrmWindow *pRegular = Window(1);
  const KDNIRepNode_var spRep = Rep(spCont, Assembly("K1"));
  ASSERT_EQ(S_OK, spRep->SetFrmWindowPtr(pRegular));

  // Never built: the sets are built on request, as the PDM window shows them
  // (the duplicate actions record nothing).
  const std::string Full = rep_menu_test::Joined(PdmWindowKeys(spRep));
  EXPECT_NE(std::string::npos, Full.find("CheckIn ")) << Full;
  EXPECT_NE(std::string::npos, Full.find(" Expand ")) << Full;
  EXPECT_NE(std::string::npos, Full.find(" MultipleExpand ")) << Full;
  EXPECT_EQ(std::string::npos, Full.find("Duplicate")) << Full;
  CATHashTabKDNHashTableStringValue *pSubSet = NULL;
  ASSERT_EQ(S_OK,
            spRep->GetContextMenuInfoSetHtPtrs(NULL, &pSubSet, NULL, NULL));
  EXPECT_EQ("MultiExpandArasPart BOM-> SingleExpandArasPart BOM->",
            rep_menu_test::Joined(rep_menu_test::Keys(pSubSet)))
      << "level sub-menus record no key";
  // The query dialog's set offers the plain expand only: the other expand
  // items have no entry there.
  CATHashTabKDNHashTableStringValue *pQuerySet = NULL;
  ASSERT_EQ(S_OK,
            spRep->GetContextMenuInfoSetHtPtrs(NULL, NULL, &pQuerySet, NULL));
  const std::string Query =
      " " + rep_menu_test::Joined(rep_menu_test::Keys(pQuerySet)) + " ";
  EXPECT_NE(std::string::npos, Query.find(" Expand ")) << Query;
  EXPECT_EQ(std::string::npos, Query.find("MultipleExpand")) << Query;
  EXPECT_EQ(std::string::npos, Query.find("CustomExpand")) << Query;
  EXPECT_EQ(S_OK, spRep->GetContextMenuInfoSetHtPtrs(NULL, NULL, NULL, NULL));

  // A restriction: only what the set holds (whatever the schema says), and
  // expand items only for the ids it holds; the expand group itself stays.
  CATHashTabKDNHashTableStringValue Restriction(
      KDNHashTableStringValue::Hash, KDNHashTableStringValue::Compare,
      KDNHashTableUtil::GetHashTableSize(KDN_HTSIZE_SMALL));
  CATHashTabKDNHashTableStringValue ExpandRestriction(
      KDNHashTableStringValue::Hash, KDNHashTableStringValue::Compare,
      KDNHashTableUtil::GetHashTableSize(KDN_HTSIZE_SMALL));
  for (const char *pcKey : {"Open", "Properties", "NotDeclaredAnywhere"})
    ASSERT_EQ(S_OK, KDNHtUtil::SetValue(pcKey, "", &Restriction, TRUE));
  ASSERT_EQ(S_OK, KDNHtUtil::SetValue("MultiExpandArasPart BOM->", "",
                                      &ExpandRestriction, TRUE));
  EXPECT_EQ("-- [Expand]{[Docs]{SingleExpandArasPart Document->DLevels1 "
            "SingleExpandArasPart Document->DLevels2 "
            "SingleExpandArasPart Document->DLevels3 SingleExpandArasPart "
            "Document->DLevelsSpecific}} "
            "[Expand all levels]{MultiExpandArasPart BOM->} [Expand along a PDM tree]{PdmTreeArasStdModels(dummy)} "
            "Open Properties " +
                std::string(rep_menu_test::kCustomActions),
            Menu(spRep, &Restriction, &ExpandRestriction));
  KDNHashTableUtil::RemoveAll(&Restriction, 1);
  KDNHashTableUtil::RemoveAll(&ExpandRestriction, 1);

  // A newer version appears: the next full run no longer lists the
  // latest-only actions.
  KDNIPdmNode_var spPdm;
  ASSERT_EQ(S_OK, spRep->GetPdmNode(&spPdm, FALSE, NULL));
  kdn_model_pdm_test::Rebind(
      spPdm, kdn_model_pdm_test::ObjectXml(
                 "K1", "Assembly",
                 kdn_model_pdm_test::KdnInfoXml(
                     {{"KdnHasVersion", "A"}, {"KdnHasLatestVersion", "B"}})));
  Menu(spRep);
  const std::string After = rep_menu_test::Joined(PdmWindowKeys(spRep));
  EXPECT_EQ(std::string::npos, After.find("Promote")) << After;
  EXPECT_EQ(std::string::npos, After.find("Revise")) << After;
  EXPECT_NE(std::string::npos, After.find("CheckIn ")) << After;
  ASSERT_EQ(S_OK, spRep->SetFrmWindowPtr(NULL));
}

TEST_F(RepMenuTest, ClaimAndUnclaimReplaceTheCheckHeadersButNotTheActions) {
  const KDNIRepNodeCont_var spCont = NewCont();
  CATFrmWindow *pRegular = Window(1);
  struct {
    CATBoolean bClaim;
    const char *Chain; // the check part of the chain
    const char *Icons;
  } Rows[] = {{FALSE, "CheckIn CheckOut CheckInAll CheckOutAll",
               "KDN_Ctx_CheckIn KDN_Ctx_CheckOut"},
              {TRUE, "Unclaim Claim UnclaimAll ClaimAll",
               "KDN_Ctx_Unclaim KDN_Ctx_Claim"}};
  for (const auto &Row : Rows) {
    UseClaimUnclaim(Row.bClaim);
    const KDNIRepNode_var spRep =
        Rep(spCont, Assembly(Row.bClaim ? "CLAIM" : "CHECK",
                             {{"KdnIsCheckOutAllowed", "true"},
                              {"KdnIsCheckInAllowed", "true"},
                              {"KdnIsEditAllowed", "true"}}));
    ASSERT_EQ(S_OK, spRep->SetFrmWindowPtr(pRegular));
    EXPECT_NE(std::string::npos, Menu(spRep).find(std::string("OpenInNewWnd ") +
                                                  Row.Chain + " Promote"));
    CATListValKDNContextMenuInfo Entries;
    ASSERT_EQ(S_OK, spRep->InitContextMenuInfo(NULL, NULL, NULL));
    ASSERT_EQ(S_OK, spRep->GetContextMenuInfo(&Entries, NULL, NULL, NULL));
    std::string Icons;
    for (int i = 1; i <= Entries.Size(); i++)
      if (Entries[i].InternalName == "CheckIn" ||
          Entries[i].InternalName == "CheckOut")
        Icons += (Icons.empty() ? "" : " ") +
                 Entries[i].IconName.ConvertToStdString();
    EXPECT_EQ(Row.Icons, Icons);
    const std::string KeyText = rep_menu_test::Joined(PdmWindowKeys(spRep));
    EXPECT_NE(std::string::npos,
              KeyText.find("CheckIn CheckInAll CheckOut CheckOutAll"))
        << KeyText;
    ASSERT_EQ(S_OK, spRep->SetFrmWindowPtr(NULL));
  }
}

TEST_F(RepMenuTest,
       TheQueryDialogStartOpensNoWindowItCannotCloseAndNoErrorEscapes) {
  const KDNIRepNodeCont_var spCont = NewCont();
  // No PDM window set up yet, and none can be opened here: the run goes on
  // and the attempt is not repeated.
  KDNGlobVarsUtil::SetContextMenusInitialized(FALSE);
  const KDNIRepNode_var spRep =
      Rep(spCont, Assembly("QD", {{"KdnIsCheckOutAllowed", "true"},
                                  {"KdnIsCheckInAllowed", "true"},
                                  {"KdnIsEditAllowed", "true"}}));
  CATListValKDNContextMenuInfo Entries;
  ASSERT_EQ(S_OK, spRep->GetContextMenuInfo(&Entries, NULL, NULL, NULL));
  EXPECT_TRUE(KDNGlobVarsUtil::GetContextMenusInitialized());
  EXPECT_GT(Entries.Size(), 0);

  // A node whose PDM node is gone: the set-up throws its internal error and
  // hands no chain out; the query dialog's tables get it returned.
  const CATBaseUnknown_var spGone = Assembly("GONE");
  const KDNIRepNode_var spOrphan = Rep(spCont, spGone);
  ASSERT_EQ(S_OK, KDNINodeRelations_var(spGone)->RemoveRightNode("PdmToRep",
                                                                 spOrphan));
  CATCmdAccess *pChain = NULL;
  std::string Thrown = "<nothing thrown>";
  CATTry { (void)spOrphan->InitContextMenuInfo(&pChain, NULL, NULL); }
  CATCatch(CATError, pError) {
    Thrown = pError ? pError->GetNLSMessage().ConvertToStdString() : "<null>";
    if (pError) pError->Release();
  }
  CATEndTry;
  EXPECT_NE(std::string::npos, Thrown.find("GetPdmNode")) << Thrown;
  EXPECT_TRUE(pChain == NULL);
  EXPECT_EQ("HResultFailedERR_1001 GetPdmNode",
            ErrorOf(spOrphan->GetContextMenuInfo(&Entries, NULL, NULL, NULL)));
  CATHashTabKDNHashTableStringValue *pSet = NULL;
  EXPECT_EQ(S_OK,
            spOrphan->GetContextMenuInfoSetHtPtrs(&pSet, NULL, NULL, NULL));
  EXPECT_EQ(0, pSet ? pSet->Size() : -1);

  // A node whose tables were built and whose PDM node went afterwards: the
  // permissions cannot be read and the internal error is thrown, the entries
  // left as they were.
  const CATBaseUnknown_var spLater = Assembly(
      "LATER", {{"KdnIsCheckOutAllowed", "true"},
                {"KdnIsCheckInAllowed", "true"},
                {"KdnIsEditAllowed", "true"}});
  const KDNIRepNode_var spLaterRep = Rep(spCont, spLater);
  ASSERT_EQ(S_OK, spLaterRep->GetContextMenuInfo(&Entries, NULL, NULL, NULL));
  ASSERT_EQ(S_OK, KDNINodeRelations_var(spLater)->RemoveRightNode(
                      "PdmToRep", spLaterRep));
  CATListValKDNContextMenuInfo Untouched;
  Untouched.Append(
      KDNContextMenuInfo(KDN_CTXMNU_INFO_COMMAND, "untouched", "", "", TRUE));
  EXPECT_EQ("thrown HResultFailedERR_1001 GetPdmNode",
            rep_menu_test::QueryEntriesOutcome(spLaterRep, &Untouched, NULL));
  ASSERT_EQ(1, Untouched.Size());
  EXPECT_TRUE(Untouched[1].InternalName == "untouched");
}

// The first node of a query result list in a session whose PDM workshop was
// never set up opens one new PDM window and closes it at once; the next node
// opens none.
TEST_F(RepMenuTest, TheFirstQueryDialogNodeOfTheSessionOpensAndClosesAPdmWindowTheNextNone) {
  const KDNIRepNodeCont_var spCont = NewCont();
  const kdn_model_pdm_test::Entries Allowed = {{"KdnIsCheckOutAllowed", "true"},
                                               {"KdnIsCheckInAllowed", "true"},
                                               {"KdnIsEditAllowed", "true"}};
  const KDNIRepNode_var spFirst = Rep(spCont, Assembly("QD-1", Allowed));
  const KDNIRepNode_var spSecond = Rep(spCont, Assembly("QD-2", Allowed));
  KDNGlobVarsUtil::UnSetUseBatchMode();
  CATApplicationFrame::CreateFrame();
  CATDocumentType::Register("KDNDoc", "KDNDocument", new RepMenuTestKdnDocType());
  CATFrmLayout *pLayout = CATFrmLayout::GetCurrentLayout();
  ASSERT_NE(nullptr, pLayout);
  RepMenuTestWindowWatch Watch;
  const CATCallback Callback = ::AddCallback(
      &Watch, pLayout, CATFrmWindow::WINDOW_DELETED(),
      (CATSubscriberMethod)&RepMenuTestWindowWatch::OnDeleted, nullptr);
  ASSERT_NE(0, Callback);
  KDNGlobVarsUtil::SetContextMenusInitialized(FALSE);

  CATListValKDNContextMenuInfo Entries;
  EXPECT_EQ("ok", kdn_test::Outcome(spFirst->GetContextMenuInfo(&Entries, NULL, NULL, NULL)));
  EXPECT_TRUE(KDNGlobVarsUtil::GetContextMenusInitialized());
  // (the first PDM document of the process also brings a throw-away one)
  const int iDeleted = Watch.m_iDeleted;
  EXPECT_GE(iDeleted, 1) << "a PDM window was opened and closed";
  EXPECT_EQ(0, pLayout->GetWindowCount()) << "no window left open";
  EXPECT_GT(Entries.Size(), 0);

  EXPECT_EQ("ok", kdn_test::Outcome(spSecond->GetContextMenuInfo(&Entries, NULL, NULL, NULL)));
  EXPECT_EQ(iDeleted, Watch.m_iDeleted) << "the second node opens no window";
  EXPECT_EQ(0, pLayout->GetWindowCount());
  ::RemoveCallback(&Watch, pLayout, Callback);
  CATApplicationFrame::DeleteFrame();
  Delete_Session("test");
  KDNGlobVarsUtil::SetUseBatchMode();
}

// The configuration sub-menu closes the chain of a relation node and of an
// object node hung from a relation, with the configuration actions the
// session names; a root object has none, and no window but a regular one
// shows it.
TEST_F(RepMenuTest, TheConfigurationSubMenuComesFromTheRelationShownOrHungFrom) {
  Session({{"SetConfigAtInstanceRelation", "SetInstanceConfiguration"},
           {"SetConfigAtReferenceRelation", "SetReferenceConfiguration"},
           {"RemoveConfigAtInstanceRelation", "RemoveInstanceConfiguration"},
           {"RemoveConfigAtReferenceRelation", "---"}});
  const KDNIRepNodeCont_var spCont = NewCont();
  const CATBaseUnknown_var spRoot = Assembly("CFG-ROOT"),
                           spChild = Obj("CFG-CHILD", "Component");
  const KDNIRepNode_var spRootRep = Rep(spCont, spRoot);
  const KDNIRepNode_var spRelRep = Rep(spCont, Bom("CFG-R1", spRoot, spChild),
                                       spRootRep, kBomLeftToRight);
  const KDNIRepNode_var spChildRep = Rep(spCont, spChild, spRelRep);
  const std::string Config =
      " [Set configuration information]{SetInstanceConfiguration_CmdHdr(dummy) "
      "SetReferenceConfiguration_CmdHdr(dummy) "
      "RemoveInstanceConfiguration_CmdHdr(dummy)}";
  struct {
    const char *Name;
    int Type;
    std::string Relation, Child;
  } Rows[] = {
      {"regular", 1, "-- DeExpand Properties DeleteRel" + Config,
       "-- Open Properties" + Config},
      {"neighbourhood search", 2, "-- Properties", "-- Open Properties"},
      {"compare structure", 3, "-- Properties", "-- Properties"},
  };
  for (const auto &Row : Rows) {
    for (const KDNIRepNode_var &spRep : {spRootRep, spRelRep, spChildRep})
      ASSERT_EQ(S_OK, spRep->SetFrmWindowPtr(Window(Row.Type)));
    EXPECT_EQ(Row.Relation, Menu(spRelRep)) << Row.Name;
    EXPECT_EQ(Row.Child, Menu(spChildRep)) << Row.Name;
    EXPECT_EQ(std::string::npos, Menu(spRootRep).find("[Set configuration"))
        << Row.Name;
  }
  for (const KDNIRepNode_var &spRep : {spRootRep, spRelRep, spChildRep})
    ASSERT_EQ(S_OK, spRep->SetFrmWindowPtr(NULL));
}

namespace rep_menu_test {

// Relations from "Assembly" to itself: "Part BOM" shown both ways, "Hidden
// Link" hidden left to right, "Site Link" only where the environment says
// "on".
kdn_current_schema_test::SchemaXml ExpandSettingsSchemaXml(
    const std::vector<std::string> &iExpandActions = {"Expand",
                                                      "MultipleExpand"}) {
  kdn_current_schema_test::SchemaXml Xml;
  Xml.Add("<object name=\"Assembly\" displayName=\"Assembly\" "
          "icon=\"I_KdnAssembly\">" +
          ContextActions(iExpandActions, "PdmWindow,QueryDialog") +
          "</object>");
  const struct {
    const char *pcName, *pcExtra, *pcLeftToRight, *pcRightToLeft;
  } Relations[] = {
      {"Part BOM", "",
       "<leftToRightRelationship name=\"BOM\" multipleExpand=\"true\"/>",
       "<rightToLeftRelationship name=\"UsedIn\" multipleExpand=\"true\"/>"},
      {"Hidden Link", "",
       "<leftToRightRelationship name=\"HidDown\" multipleExpand=\"true\" "
       "showInContext=\"false\"/>",
       "<rightToLeftRelationship name=\"HidUp\"/>"},
      {"Site Link", " onlyIfDefined=\"client-envvar:KDN_REPMENU_SITE=on\"",
       "<leftToRightRelationship name=\"Site\" multipleExpand=\"true\"/>", ""},
  };
  for (const auto &Relation : Relations)
    Xml.Add(std::string("<relation name=\"") + Relation.pcName +
            "\" displayName=\"" + Relation.pcName +
            "\" icon=\"I_KdnPartBom\" createAllowed=\"true\" expandAllowed=\"true\"" +
            Relation.pcExtra + ">" + Relation.pcLeftToRight +
            Relation.pcRightToLeft +
            "<leftObject name=\"Assembly\"/><rightObject "
            "name=\"Assembly\"/></relation>");
  return Xml;
}

} // namespace rep_menu_test

// The expand sub-menus follow the relationships' settings: a direction not
// shown in context gives nothing, a relation whose condition does not hold
// gives no item and no query entry (its multi-expand key stays), and one
// separator parts the right-to-left items from the left-to-right ones.
TEST_F(RepMenuTest, TheExpandSubMenusFollowTheRelationshipsSettings) {
  kdn_test::EnvGuard Env;
  Env.Set("KDN_REPMENU_SITE", "off");
  ASSERT_TRUE(SUCCEEDED(m_Schema.Install(rep_menu_test::ExpandSettingsSchemaXml())))
      << m_Schema.LastError();
  const KDNIRepNodeCont_var spCont = NewCont();
  const KDNIRepNode_var spRep =
      Rep(spCont, Assembly("EXP-1", {{"KdnIsCheckOutAllowed", "true"},
                                     {"KdnIsCheckInAllowed", "true"},
                                     {"KdnIsEditAllowed", "true"}}));
  ASSERT_EQ(S_OK, spRep->SetFrmWindowPtr(Window(1)));
  EXPECT_EQ("-- [Expand]{SingleExpandArasPart BOM-> -- SingleExpandArasPart "
            "BOM<- SingleExpandArasHidden Link<-} [Expand all "
            "levels]{MultiExpandArasPart BOM-> -- MultiExpandArasPart BOM<-}",
            Menu(spRep));
  CATHashTabKDNHashTableStringValue *pSubSet = NULL;
  ASSERT_EQ(S_OK,
            spRep->GetContextMenuInfoSetHtPtrs(NULL, &pSubSet, NULL, NULL));
  EXPECT_EQ("MultiExpandArasPart BOM-> MultiExpandArasPart BOM<- "
            "MultiExpandArasSite Link-> SingleExpandArasHidden Link<- "
            "SingleExpandArasPart BOM-> SingleExpandArasPart BOM<-",
            rep_menu_test::Joined(rep_menu_test::Keys(pSubSet)));
  // The query dialog's expand sub-menu knows the plain expand of every entry
  // it offers, in both directions; the suppressed relation has none.
  CATHashTabKDNHashTableStringValue *pQuerySubSet = NULL;
  ASSERT_EQ(S_OK,
            spRep->GetContextMenuInfoSetHtPtrs(NULL, NULL, NULL, &pQuerySubSet));
  EXPECT_EQ("SingleExpandArasHidden Link<- SingleExpandArasPart BOM-> "
            "SingleExpandArasPart BOM<-",
            rep_menu_test::Joined(rep_menu_test::Keys(pQuerySubSet)));
  CATListValKDNContextMenuInfo Entries, ExpandEntries;
  ASSERT_EQ(S_OK, spRep->GetContextMenuInfo(&Entries, NULL, &ExpandEntries,
                                            NULL));
  EXPECT_EQ("BOM Sep1 UsedIn HidUp", rep_menu_test::EntriesText(ExpandEntries));
  // Each query entry carries the expand that the query dialog starts: the
  // direction of its relationship, the result shown in a list window, one
  // level, no BOM children; the separator carries the default record.
  ASSERT_EQ(4, ExpandEntries.Size());
  const struct {
    int iEntry;
    KDNCtxMnuInfoType Type;
    const char *pcRelation;
    unsigned char bLeftToRight, bListWindow;
  } ExpectedInfo[] = {{1, KDN_CTXMNU_INFO_EXPAND, "Part BOM", 1, 1},
                      {2, KDN_CTXMNU_INFO_SEPARATOR, NULL, 1, 0},
                      {3, KDN_CTXMNU_INFO_EXPAND, "Part BOM", 0, 1},
                      {4, KDN_CTXMNU_INFO_EXPAND, "Hidden Link", 0, 1}};
  for (const auto &Expected : ExpectedInfo) {
    const KDNContextMenuInfo &Entry = ExpandEntries[Expected.iEntry];
    const KDNExpDlgRelExpandInfo &Info = Entry.ExpandInfo;
    SCOPED_TRACE(Entry.InternalName.ConvertToChar());
    EXPECT_EQ(Expected.Type, Entry.Type);
    EXPECT_TRUE(Entry.VisibilityState);
    EXPECT_TRUE(Entry.IconName.IsNull());
    if (Expected.pcRelation == NULL) {
      EXPECT_TRUE(Info.GetRelationPtr() == NULL);
    } else {
      ASSERT_TRUE(Info.GetRelationPtr() != NULL);
      EXPECT_EQ(Expected.pcRelation,
                std::string(Info.GetRelationPtr()->GetName().ConvertToChar()));
    }
    EXPECT_EQ(Expected.bLeftToRight, Info.UseAsLeftToRightExpand());
    EXPECT_EQ(Expected.bListWindow, Info.ShowResultInListView());
    EXPECT_FALSE(Info.IsMultiExpand());
    EXPECT_FALSE(Info.ExpandBomChildrenForNonBom());
    EXPECT_FALSE(Info.MultiExpandLevelsSet());
    EXPECT_EQ(0, Info.MultiExpandLevelsValue());
  }

  // Where the condition holds, the relation is offered like any other.
  Env.Set("KDN_REPMENU_SITE", "on");
  EXPECT_EQ("-- [Expand]{SingleExpandArasPart BOM-> SingleExpandArasSite "
            "Link-> -- SingleExpandArasPart BOM<- SingleExpandArasHidden "
            "Link<-} [Expand all levels]{MultiExpandArasPart BOM-> "
            "MultiExpandArasSite Link-> -- MultiExpandArasPart BOM<-}",
            Menu(spRep));

  ASSERT_EQ(S_OK, spRep->SetFrmWindowPtr(NULL));
}

// The plain expand not declared: its sub-menu is filled but left out, and
// the multi-expand sub-menu follows the head separator.
TEST_F(RepMenuTest, WithoutThePlainExpandTheMultiExpandSubMenuComesFirst) {
  kdn_test::EnvGuard Env;
  Env.Set("KDN_REPMENU_SITE", "off");
  ASSERT_TRUE(SUCCEEDED(m_Schema.Install(
      rep_menu_test::ExpandSettingsSchemaXml({"MultipleExpand"}))))
      << m_Schema.LastError();
  const KDNIRepNodeCont_var spCont = NewCont();
  const KDNIRepNode_var spRep = Rep(spCont, Assembly("EXP-2"));
  ASSERT_EQ(S_OK, spRep->SetFrmWindowPtr(Window(1)));
  EXPECT_EQ("-- [Expand all levels]{MultiExpandArasPart BOM-> -- "
            "MultiExpandArasPart BOM<-}",
            Menu(spRep));
  ASSERT_EQ(S_OK, spRep->SetFrmWindowPtr(NULL));
}

// The custom expand declared for the query dialog only: the node's PDM tree
// still fills its sub-menu, which the PDM window's chain leaves out; declared
// for the PDM window as well, it follows the other expand sub-menus.
TEST_F(RepMenuTest, ACustomExpandTheWindowDoesNotDeclareIsLeftOut) {
  const struct {
    const char *pcUsedIn;
    bool bShown;
  } Rows[] = {{"QueryDialog", false}, {"PdmWindow,QueryDialog", true}};
  for (const auto &Row : Rows) {
    SCOPED_TRACE(Row.pcUsedIn);
    ASSERT_TRUE(SUCCEEDED(m_Schema.Install(rep_menu_test::MenuSchemaXml(
        rep_menu_test::ContextActions({"Expand", "MultipleExpand"},
                                      "PdmWindow,QueryDialog") +
        rep_menu_test::ContextActions({"CustomExpand"}, Row.pcUsedIn)))))
        << m_Schema.LastError();
    const KDNIRepNodeCont_var spCont = NewCont();
    const KDNIRepNode_var spRep = Rep(spCont, Assembly("CUS-1"));
    ASSERT_EQ(S_OK, spRep->SetFrmWindowPtr(Window(1)));
    const std::string Chain = Menu(spRep);
    EXPECT_EQ(0u, Chain.find("-- [Expand]{")) << Chain;
    EXPECT_NE(std::string::npos, Chain.find("[Expand all levels]{")) << Chain;
    EXPECT_EQ(Row.bShown,
              Chain.find("[Expand along a PDM tree]{PdmTreeArasStdModels(dummy)}") !=
                  std::string::npos)
        << Chain;
    ASSERT_EQ(S_OK, spRep->SetFrmWindowPtr(NULL));
  }
}

// A level sub-menu takes the place of its relationship's item: after the
// separator that parts the directions, titled with the relationship's
// display name (its catalogue text where the schema's catalogue has one; its
// name and what the schema lacks without a display name), holding the four
// level items in order.
TEST_F(RepMenuTest, LevelSubMenusFollowTheDirectionSeparatorAndTakeTheRelationshipsTitle) {
  kdn_current_schema_test::SchemaXml Xml;
  Xml.Add("<object name=\"Assembly\" displayName=\"Assembly\" icon=\"I_KdnAssembly\">" +
          rep_menu_test::ContextActions({"Expand"}, "PdmWindow,QueryDialog") + "</object>");
  Xml.Add("<relation name=\"Part BOM\" displayName=\"Part BOM\" icon=\"I_KdnPartBom\" "
          "createAllowed=\"true\" expandAllowed=\"true\">"
          "<leftToRightRelationship name=\"BOM\" displayName=\"BOM\"/>"
          "<rightToLeftRelationship name=\"UsedIn\" displayName=\"Used in\" setMultiExpandLevels=\"true\"/>"
          "<leftObject name=\"Assembly\"/><rightObject name=\"Assembly\"/></relation>");
  Xml.Add("<relation name=\"Site Link\" displayName=\"Site Link\" icon=\"I_KdnPartBom\" "
          "createAllowed=\"true\" expandAllowed=\"true\">"
          "<rightToLeftRelationship name=\"Site\" setMultiExpandLevels=\"true\"/>"
          "<leftObject name=\"Assembly\"/><rightObject name=\"Assembly\"/></relation>");
  // A display name that is a key of the schema's catalogue shows its text.
  Xml.Add("<relation name=\"Owner Link\" displayName=\"Owner Link\" icon=\"I_KdnPartBom\" "
          "createAllowed=\"true\" expandAllowed=\"true\">"
          "<rightToLeftRelationship name=\"Owner\" displayName=\"item_number\" setMultiExpandLevels=\"true\"/>"
          "<leftObject name=\"Assembly\"/><rightObject name=\"Assembly\"/></relation>");
  ASSERT_TRUE(SUCCEEDED(m_Schema.Install(Xml))) << m_Schema.LastError();
  const KDNIRepNodeCont_var spCont = NewCont();
  const KDNIRepNode_var spRep = Rep(spCont, Assembly("EXP-4"));
  ASSERT_EQ(S_OK, spRep->SetFrmWindowPtr(Window(1)));
  EXPECT_EQ("-- [Expand]{SingleExpandArasPart BOM-> -- "
            "[Used in]{SingleExpandArasPart BOM<-Levels1 SingleExpandArasPart BOM<-Levels2 "
            "SingleExpandArasPart BOM<-Levels3 SingleExpandArasPart BOM<-LevelsSpecific} "
            "[Site (the PDM schema gives it no display name)]{SingleExpandArasSite Link<-Levels1 "
            "SingleExpandArasSite Link<-Levels2 "
            "SingleExpandArasSite Link<-Levels3 SingleExpandArasSite Link<-LevelsSpecific} "
            "[Number]{SingleExpandArasOwner Link<-Levels1 SingleExpandArasOwner Link<-Levels2 "
            "SingleExpandArasOwner Link<-Levels3 SingleExpandArasOwner Link<-LevelsSpecific}}",
            Menu(spRep));
  ASSERT_EQ(S_OK, spRep->SetFrmWindowPtr(NULL));
}

// Expanding all levels with the BOM children below non-BOM nodes: offered
// only where the session allows BOM in non-BOM structures, and then one more
// item per left-to-right relationship, whose id ends in "AddBomChild".
TEST_F(RepMenuTest, TheMultiExpandWithBomChildrenAddsItsOwnItemsWhereTheSessionAllowsIt) {
  kdn_test::EnvGuard Env;
  Env.Set("KDN_REPMENU_SITE", "off");
  ASSERT_TRUE(SUCCEEDED(m_Schema.Install(
      rep_menu_test::ExpandSettingsSchemaXml({"MultipleExpandWithBomChildren"}))))
      << m_Schema.LastError();
  const KDNIRepNodeCont_var spCont = NewCont();
  const KDNIRepNode_var spRep = Rep(spCont, Assembly("EXP-3"));
  ASSERT_EQ(S_OK, spRep->SetFrmWindowPtr(Window(1)));
  EXPECT_EQ("--", Menu(spRep)) << "not allowed by the session: no expand group";

  Session({{"AllowBomInNonBomStructure", "true"}});
  EXPECT_EQ("-- [Expand all levels]{MultiExpandArasPart BOM-> "
            "MultiExpandArasPart BOM->AddBomChild -- MultiExpandArasPart BOM<-}",
            Menu(spRep));
  CATHashTabKDNHashTableStringValue *pSubSet = NULL;
  ASSERT_EQ(S_OK,
            spRep->GetContextMenuInfoSetHtPtrs(NULL, &pSubSet, NULL, NULL));
  const std::string Keys = rep_menu_test::Joined(rep_menu_test::Keys(pSubSet));
  EXPECT_NE(std::string::npos, Keys.find("MultiExpandArasPart BOM->AddBomChild")) << Keys;
  EXPECT_EQ(std::string::npos, Keys.find("BOM<-AddBomChild")) << Keys;
  ASSERT_EQ(S_OK, spRep->SetFrmWindowPtr(NULL));
}

// The first right-to-left match takes the separator even when it adds no
// item. A multiple selection's run adds no expand item the restriction
// lacks; its plain left-to-right expands still go into the PDM window's set,
// its right-to-left ones do not, the multi-expand ids go in either way. Seen
// on a relation whose condition holds only for the restricted run.
TEST_F(RepMenuTest, TheSeparatorRequestIsUsedUpAndARestrictedRunRecordsNoRightToLeftExpandItLeftOut) {
  kdn_test::EnvGuard Env;
  Env.Set("KDN_REPMENU_SITE", "off");
  kdn_current_schema_test::SchemaXml Xml;
  Xml.Add("<object name=\"Assembly\" displayName=\"Assembly\" icon=\"I_KdnAssembly\">" +
          rep_menu_test::ContextActions({"Expand", "MultipleExpand"}, "PdmWindow,QueryDialog") + "</object>");
  Xml.Add("<relation name=\"Site Link\" displayName=\"Site Link\" icon=\"I_KdnPartBom\" "
          "createAllowed=\"true\" expandAllowed=\"true\" onlyIfDefined=\"client-envvar:KDN_REPMENU_SITE=on\">"
          "<leftToRightRelationship name=\"Site\" multipleExpand=\"true\"/>"
          "<rightToLeftRelationship name=\"SiteOf\" multipleExpand=\"true\"/>"
          "<leftObject name=\"Assembly\"/><rightObject name=\"Assembly\"/></relation>");
  Xml.Add("<relation name=\"Part BOM\" displayName=\"Part BOM\" icon=\"I_KdnPartBom\" "
          "createAllowed=\"true\" expandAllowed=\"true\">"
          "<leftToRightRelationship name=\"BOM\"/><rightToLeftRelationship name=\"UsedIn\"/>"
          "<leftObject name=\"Assembly\"/><rightObject name=\"Assembly\"/></relation>");
  ASSERT_TRUE(SUCCEEDED(m_Schema.Install(Xml))) << m_Schema.LastError();
  const KDNIRepNodeCont_var spCont = NewCont();
  const KDNIRepNode_var spRep = Rep(spCont, Assembly("EXP-5"));
  ASSERT_EQ(S_OK, spRep->SetFrmWindowPtr(Window(1)));
  // The full run: the condition does not hold, so the relation gives only
  // its multi-expand ids. Its right-to-left match comes first and uses up
  // the separator although it adds no item.
  EXPECT_EQ("-- [Expand]{SingleExpandArasPart BOM-> SingleExpandArasPart BOM<-}", Menu(spRep));
  CATHashTabKDNHashTableStringValue *pSubSet = NULL;
  ASSERT_EQ(S_OK, spRep->GetContextMenuInfoSetHtPtrs(NULL, &pSubSet, NULL, NULL));
  EXPECT_EQ("MultiExpandArasSite Link-> MultiExpandArasSite Link<- SingleExpandArasPart BOM-> "
            "SingleExpandArasPart BOM<-",
            rep_menu_test::Joined(rep_menu_test::Keys(pSubSet)));

  Env.Set("KDN_REPMENU_SITE", "on");
  CATHashTabKDNHashTableStringValue Restriction(
      KDNHashTableStringValue::Hash, KDNHashTableStringValue::Compare,
      KDNHashTableUtil::GetHashTableSize(KDN_HTSIZE_SMALL));
  CATHashTabKDNHashTableStringValue ExpandRestriction(
      KDNHashTableStringValue::Hash, KDNHashTableStringValue::Compare,
      KDNHashTableUtil::GetHashTableSize(KDN_HTSIZE_SMALL));
  ASSERT_EQ(S_OK, KDNHtUtil::SetValue("Open", "", &Restriction, TRUE));
  ASSERT_EQ(S_OK, KDNHtUtil::SetValue("NotAnExpandId", "", &ExpandRestriction, TRUE));
  const std::string Restricted = Menu(spRep, &Restriction, &ExpandRestriction);
  EXPECT_EQ(std::string::npos, Restricted.find("ExpandAras")) << Restricted;
  ASSERT_EQ(S_OK, spRep->GetContextMenuInfoSetHtPtrs(NULL, &pSubSet, NULL, NULL));
  EXPECT_EQ("MultiExpandArasSite Link-> MultiExpandArasSite Link<- SingleExpandArasPart BOM-> "
            "SingleExpandArasPart BOM<- SingleExpandArasSite Link->",
            rep_menu_test::Joined(rep_menu_test::Keys(pSubSet)));
  KDNHashTableUtil::RemoveAll(&Restriction, 1);
  KDNHashTableUtil::RemoveAll(&ExpandRestriction, 1);
  ASSERT_EQ(S_OK, spRep->SetFrmWindowPtr(NULL));
}

// A builder that fails (the custom expand of a node bound to no schema
// object) throws its error out of the run and hands no chain out; the query
// dialog's tables get the failure returned.
TEST_F(RepMenuTest, ABuilderThatFailsThrowsAndItsCallersReturnTheFailure) {
  ASSERT_TRUE(SUCCEEDED(m_Schema.Install(rep_menu_test::MenuSchemaXml(
      rep_menu_test::ContextActions({"CustomExpand", "Open"}, "PdmWindow,QueryDialog")))))
      << m_Schema.LastError();
  const KDNIRepNodeCont_var spCont = NewCont();
  const CATBaseUnknown_var spNode = Object("BROKEN-1", "Assembly");
  KDNSchemaObject *pSchemaObject = NULL;
  ASSERT_EQ(S_OK, m_Schema.Schema()->GetObjectPtr("Assembly", &pSchemaObject));
  ASSERT_EQ(S_OK, KDNIPdmNode_var(spNode)->SetSchemaNodePtr(pSchemaObject));
  const KDNIRepNode_var spRep = Rep(spCont, spNode);
  ASSERT_EQ(S_OK, spRep->SetFrmWindowPtr(Window(1)));

  CATCmdAccess *pChain = NULL;
  std::string Thrown = "<nothing thrown>";
  HRESULT hr = S_OK;
  CATTry { hr = spRep->InitContextMenuInfo(&pChain, NULL, NULL); }
  CATCatch(CATError, pError) {
    Thrown = pError ? pError->GetNLSMessage().ConvertToStdString() : "<null>";
    if (pError) pError->Release();
  }
  CATEndTry;
  EXPECT_NE(std::string::npos, Thrown.find("m_pSchemaObject != NULL")) << Thrown << ", returned " << ErrorOf(hr);
  EXPECT_TRUE(pChain == NULL) << "no chain handed out";

  CATListValKDNContextMenuInfo Entries;
  EXPECT_EQ("AssertionFailedERR_1003 m_pSchemaObject != NULL",
            ErrorOf(spRep->GetContextMenuInfo(&Entries, NULL, NULL, NULL)));
  ASSERT_EQ(S_OK, spRep->SetFrmWindowPtr(NULL));
}
