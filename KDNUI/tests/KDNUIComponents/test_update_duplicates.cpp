// The actions after the update of a duplicate, on a loaded structure: the
// source part of a duplicated part removed when no drawing of it remains (and
// kept, the user told, while an opened structure uses it), the drawings of a
// duplicated structure, each under its own guard, and the linked 3D
// documents of a duplicated drawing, one duplicate after the other; and the
// duplicate command's question at the start of that cycle.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "CATCommandCreation.h"
#include "CATDlgNotifyDriver.h"
#include "CATIEditor.h"
#include "KDNCmdCreationArgs.h"
#include "KDNDupStrucCadFileInfo.h"
#include "KDNIPdmUpdCtx.h"
#include "KDNUpdateRunTestFixture.h"
// (after the fixture, which brings what these need)
#include "CATCommandSelector.h"
#include "CATDocumentServices.h"
#include "CATFrmLayout.h"
#include "KDNContextUtil.h"
#include "KDNDocUtil.h"
#include "KDNDuplicateCmd.h"
#include "KDNGlobVarsUtil.h"
#include "KDNIDrawing.h"
#include "KDNIPdmNodeCont.h"
#include "KDNIPsnNode.h"
#include "KDNInfoUtil.h"
#include "KDNLoadManager.h"
#include "KDNResponseXmlTestSupport.h"

namespace {

typedef KDNEUpdatePdmMgrOnUpdPdmMgrTestAccess UpdDupAccess;

const char* const kUpdDupPdm =
    "FA (CATProduct file ASM.CATProduct, pn=ASM" UPDRUN_FILE ")\n"
    "FA -[CAD:Sub.1]-> FS (CATProduct file SUB.CATProduct, pn=SUB" UPDRUN_FILE ")\n"
    "FS -[CAD:Leaf.1]-> FL (CATPart file LEAF.CATPart, pn=LEAF" UPDRUN_FILE ")\n";
const char* const kUpdDupCatia =
    "ASM.CATProduct\n"
    "  Sub.1 SUB.CATProduct\n"
    "    Leaf.1 LEAF.CATPart\n";

class UpdateDuplicates : public KDNUpdateRunTest {
 protected:
  void SetUp() override {
    KDNUpdateRunTest::SetUp();
    CATDlgNotifyDriver::Reset();
    ASSERT_NO_FATAL_FAILURE(Load(kUpdDupPdm, kUpdDupCatia, "FA"));
  }
  void TearDown() override {
    KDNUserInterfaceUtil::SetScriptIsRunning(false);
    KDNUpdateRunTest::TearDown();
  }
  // The window of a session document: its first, else a new one.
  void WindowOf(const char* pcName, CATFrmWindow** ppWindow) {
    CATDocument* pDocument = Document(pcName);
    ASSERT_NE(nullptr, pDocument) << pcName;
    CATFrmWindow* pWindow = nullptr;
    if (FAILED(KDNDocUtil::GetFirstWindowPtrOfEditor(static_cast<const CATDocument*>(pDocument), &pWindow)) ||
        !pWindow)
      pWindow = CATIEditor_var(pDocument)->GetEditor()->CreateDefaultWindow();
    CATError::CATCleanLastError();
    ASSERT_NE(nullptr, pWindow) << pcName;
    *ppWindow = pWindow;
  }
  // The peer's calls other than the load's.
  std::vector<std::string> Requests() const {
    std::vector<std::string> Out;
    for (const KDNPdmPeerJournalEntry& Call : m_pPeer->Journal())
      if (Call.action != "MultiExpand" && Call.action != "Expand" && Call.action != "download")
        Out.push_back(Call.action);
    return Out;
  }
};

// The part LEAF was duplicated as SUB (the target) and its removal asked
// for; no drawing of it is open and no structure uses it: it is removed in
// PDM as the session's delete action says, once, however often the check
// runs after it. A session without a delete action removes nothing and says
// which setting is missing, at every check.
TEST_F(UpdateDuplicates, TheSourcePartIsRemovedOnceWhenNoDrawingOfItRemains) {
  struct Row {
    const char* pcDeleteAction;  // nullptr: the session has none
    const char* pcRequest;       // nullptr: none
    const char* pcOutcome;
  } Rows[] = {{"DeleteNewestVersion", "DelNewestFileOfBusObj", "ok"},
              {"DeleteAll", "Delete", "ok"},
              {nullptr, nullptr, "KDNMessageUtil.SessionSettingMissing_1630 DuplicateDeleteAction"}};
  m_pPeer->SetResponse("DelNewestFileOfBusObj", "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<response><function "
                                                "name=\"delNewestFileOfBusObj\"></function></response>\n");
  m_pPeer->SetResponse("Delete", "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<response><function "
                                 "name=\"delete\"></function></response>\n");
  for (const Row& r : Rows) {
    SCOPED_TRACE(r.pcDeleteAction ? r.pcDeleteAction : "no delete action");
    if (r.pcDeleteAction)
      ASSERT_NO_FATAL_FAILURE(Session({{"DuplicateDeleteAction", r.pcDeleteAction}}));
    else
      ASSERT_NO_FATAL_FAILURE(Session({}));
    KDNIUpdatePdmMgr_var spMgr = NewRun(false, false, m_spRoot);
    ASSERT_TRUE(!!spMgr);
    KDNIPdmUpdCtx_var spContext = spMgr->GetContext();
    ASSERT_TRUE(!!spContext);
    ASSERT_EQ(S_OK, spContext->SetSourcePdmNodesForDuplicate(CATBaseUnknown_var(Node("FL")),
                                                              CATBaseUnknown_var(Node("FL")), TRUE, FALSE));
    ASSERT_EQ(S_OK, spContext->SetTargetPartPdmNodeForDuplicate(CATBaseUnknown_var(Node("FS"))));
    const std::vector<std::string> Before = Requests();
    for (int iCall = 1; iCall <= 2; iCall++)
      EXPECT_EQ(r.pcOutcome, kdn_test::ErrorKeyAndFirst(UpdDupAccess::PerformPostUpdateActions(Run(spMgr)), "ok"))
          << InfoList();
    CATError::CATCleanLastError();
    const std::vector<std::string> After = Requests();
    EXPECT_EQ(std::vector<std::string>(After.begin() + static_cast<long>(Before.size()), After.end()),
              r.pcRequest ? std::vector<std::string>{r.pcRequest} : std::vector<std::string>{});
    EXPECT_TRUE(Boxes().empty());
  }
}

// The source part is used in an opened structure (a part-to-part relation
// of the session leads to it): it stays, and the user is told so, in a box
// or, while a script runs, in the information list; every later check tells
// again and removes nothing.
TEST_F(UpdateDuplicates, ASourcePartUsedInAnOpenedStructureIsKeptAndTheUserTold) {
  ASSERT_NO_FATAL_FAILURE(
      Session({{"UseBomPartStructure", "true"}, {"BomPartStructRelType", "CAD Structure"}}));
  for (const bool bScript : {false, true}) {
    SCOPED_TRACE(bScript ? "script" : "interactive");
    m_pGlobal->m_InfoList.clear();
    (void)Boxes();
    KDNUserInterfaceUtil::SetScriptIsRunning(bScript);
    KDNIUpdatePdmMgr_var spMgr = NewRun(false, false, m_spRoot);
    ASSERT_TRUE(!!spMgr);
    ASSERT_EQ(S_OK, spMgr->GetContext()->SetSourcePdmNodesForDuplicate(CATBaseUnknown_var(Node("FL")),
                                                                        CATBaseUnknown_var(Node("FL")), TRUE, FALSE));
    ASSERT_EQ(S_OK, spMgr->GetContext()->SetTargetPartPdmNodeForDuplicate(CATBaseUnknown_var(Node("FS"))));
    const size_t iBefore = Requests().size();
    for (int iCall = 1; iCall <= 2; iCall++) {
      SCOPED_TRACE(iCall);
      EXPECT_EQ("ok", kdn_test::ErrorKeyAndFirst(UpdDupAccess::PerformPostUpdateActions(Run(spMgr)), "ok"))
          << InfoList();
      const std::vector<std::string> Shown = Boxes();
      if (bScript) {
        EXPECT_TRUE(Shown.empty());
        ASSERT_EQ(static_cast<size_t>(iCall), m_pGlobal->m_InfoList.size()) << InfoList();
        EXPECT_NE(std::string::npos, m_pGlobal->m_InfoList.back().find("LEAF")) << InfoList();
      } else {
        ASSERT_EQ(1u, Shown.size());
        EXPECT_NE(std::string::npos, Shown[0].find("LEAF")) << Shown[0];
      }
    }
    EXPECT_EQ(iBefore, Requests().size()) << "nothing removed in PDM";
    KDNUserInterfaceUtil::SetScriptIsRunning(false);
  }
}

// Without a source file or a target the drawings of a duplicated part are
// not looked for and nothing is removed or told.
TEST_F(UpdateDuplicates, AnIncompleteDuplicateAsksForNothing) {
  KDNIUpdatePdmMgr_var spMgr = NewRun(false, false, m_spRoot);
  ASSERT_TRUE(!!spMgr);
  ASSERT_EQ(S_OK, spMgr->GetContext()->SetSourcePdmNodesForDuplicate(CATBaseUnknown_var(Node("FL")),
                                                                      CATBaseUnknown_var(), TRUE, FALSE));
  ASSERT_EQ(S_OK, spMgr->GetContext()->SetTargetPartPdmNodeForDuplicate(CATBaseUnknown_var(Node("FS"))));
  EXPECT_EQ("ok", ErrorKey(UpdDupAccess::PerformPostUpdateActions(Run(spMgr))));
  EXPECT_TRUE(Boxes().empty());
  EXPECT_TRUE(m_pGlobal->m_InfoList.empty()) << InfoList();
}

// A drawing's own duplicate switches the post-update actions off in its
// context; its removal mark still has the check at the run's end remove or
// check the duplicate's source, and nothing else: the source part LEAF of
// an earlier part duplicate, whose drawings are gone, stays (the actions
// would remove it), a superseded source the duplicate was saved for is
// checked (here: PDM did not record the successor, the user is warned), and
// a deleted one goes once its duplicate is saved, whether or not the
// context still names the part of the drawing (no drawing actions run here
// to delete it instead), as the session's delete action says; a session
// without one removes nothing and tells the user which setting is missing.
TEST_F(UpdateDuplicates, SwitchedOffActionsLeaveTheSourcesRemovalAlone) {
  m_pPeer->SetResponse("DelNewestFileOfBusObj", "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<response><function "
                                                "name=\"delNewestFileOfBusObj\"></function></response>\n");
  m_pPeer->SetResponse("Delete", "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<response><function "
                                 "name=\"delete\"></function></response>\n");
  // No document of the server holds a deleted source.
  m_pPeer->SetResponse("Expand", "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<response><function "
                                 "name=\"expand\"></function></response>\n");
  m_pPeer->SetResponse("MultiExpand", "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<response><function "
                                      "name=\"multiExpand\"></function></response>\n");
  struct Row {
    const char* pcName;
    const char* pcSource;
    bool bSourcePart;
    const char* pcMode;
    bool bDuplicateSaved;
    size_t iBoxes;
    size_t iRemovals;
    bool bDeleteAction = true;  // the session names its delete action
    const char* pcBoxNames = "LEAF";
  } const Rows[] = {{"a part's drawing, nothing saved", "FL", true, "delete", false, 0, 0},
                    {"a drawing superseded by its saved duplicate", "FL", false, "supersede", true, 1, 0},
                    {"a drawing deleted once its duplicate is saved", "FA", false, "delete", true, 0, 1},
                    {"a part's drawing deleted once its duplicate is saved", "FA", true, "delete", true, 0, 1},
                    {"no delete action: nothing removed", "FA", false, "delete", true, 1, 0, false,
                     "DuplicateDeleteAction"}};
  for (const Row& r : Rows) {
    SCOPED_TRACE(r.pcName);
    if (r.bDeleteAction)
      ASSERT_NO_FATAL_FAILURE(Session({{"DuplicateDeleteAction", "DeleteAll"}}));
    else
      ASSERT_NO_FATAL_FAILURE(Session({}));
    (void)Boxes();
    KDNIUpdatePdmMgr_var spMgr = NewRun(false, false, m_spRoot);
    ASSERT_TRUE(!!spMgr);
    KDNIPdmUpdCtx_var spContext = spMgr->GetContext();
    ASSERT_TRUE(!!spContext);
    const bool bDelete = std::string(r.pcMode) == "delete";
    ASSERT_EQ(S_OK, spContext->SetSourcePdmNodesForDuplicate(
                        r.bSourcePart ? CATBaseUnknown_var(Node(r.pcSource)) : CATBaseUnknown_var(),
                        CATBaseUnknown_var(Node(r.pcSource)), bDelete ? TRUE : FALSE, bDelete ? FALSE : TRUE));
    ASSERT_EQ(S_OK, spContext->SetTargetPartPdmNodeForDuplicate(CATBaseUnknown_var(Node("FS"))));
    // As the duplicate command leaves the context of a drawing's duplicate.
    ASSERT_EQ(S_OK, spContext->SetAttr("PerformPostUpdateActions", "false"));
    ASSERT_EQ(S_OK, spContext->SetAttr("DuplicateRemoval", r.pcMode));
    ASSERT_EQ(S_OK, spContext->SetAttr("DuplicateRemovalSource", Node(r.pcSource)->GetPdmKey()));
    CATListValCATBaseUnknown_var Saved;
    if (r.bDuplicateSaved) Saved.Append(CATBaseUnknown_var(Node("FS")));
    UpdDupAccess::SetUpdatedObjects(Run(spMgr), Saved);
    const size_t iBefore = Requests().size();
    EXPECT_EQ("ok", ErrorKey(spMgr->DoPostUpdateCheck())) << InfoList();
    const std::vector<std::string> After = Requests();
    EXPECT_EQ(iBefore + r.iRemovals, After.size()) << "requests sent to PDM" << InfoList();
    // The source goes, not its duplicate.
    const std::string SourceKey = Node(r.pcSource)->GetPdmKey().ConvertToStdString();
    for (const KDNPdmPeerJournalEntry& Call : m_pPeer->Journal()) {
      if (Call.action != "Delete" && Call.action != "DelNewestFileOfBusObj") continue;
      EXPECT_EQ(bDelete ? "Delete" : "DelNewestFileOfBusObj", Call.action);
      ASSERT_FALSE(Call.requests.empty());
      EXPECT_NE(std::string::npos, Call.requests[0].text.find(SourceKey)) << Call.requests[0].text;
    }
    for (size_t i = iBefore; i < After.size(); i++)
      EXPECT_TRUE(After[i] == "Delete" || After[i] == "DelNewestFileOfBusObj") << After[i];
    CATBoolean bMarked = FALSE;
    EXPECT_EQ("", spContext->GetAttrVal("DuplicateRemoval", &bMarked).ConvertToStdString()) << "the mark is taken";
    const std::vector<std::string> Shown = Boxes();
    ASSERT_EQ(r.iBoxes, Shown.size());
    if (r.iBoxes > 0) EXPECT_NE(std::string::npos, Shown[0].find(r.pcBoxNames)) << Shown[0];
  }
}

// Drawings of a duplicated part are found by the first four characters of
// the part numbers, one drawing at a time (single mode).
class UpdateDuplicateDrawings : public UpdateDuplicates {
 protected:
  std::string Switches() const override {
    return UpdateDuplicates::Switches() + "<duplicateRelatedDrawings charsToCompare=\"4\" singleMode=\"true\"/>";
  }
  void TearDown() override {
    for (CATDocument* pDocument : m_Drawings) CATDocumentServices::Remove(*pDocument);
    m_Drawings.clear();
    UpdateDuplicates::TearDown();
  }
  // LEAF-B duplicated with its open drawing on a site that checks its update
  // processes (the drawing's object as a server sends it when bAsServed): the
  // drawing is taken into the duplication and this run's destructing context
  // says a nested run is being called.
  void DuplicateLeafBWithItsDrawing(bool bAsServed) {
    ASSERT_TRUE(Drawing("LEAF-B", true, bAsServed));
    KDNIUpdatePdmMgr_var spMgr = NewRun(false, false, m_spRoot);
    ASSERT_TRUE(!!spMgr);
    KDNIPdmUpdCtx_var spCtx = spMgr->GetContext();
    ASSERT_TRUE(!!spCtx);
    ASSERT_EQ(S_OK, spCtx->SetSourcePdmNodesForDuplicate(CATBaseUnknown_var(Node("FL")),
                                                         CATBaseUnknown_var(Node("FL")), FALSE, FALSE));
    ASSERT_EQ(S_OK, spCtx->SetTargetPartPdmNodeForDuplicate(CATBaseUnknown_var(Node("FS"))));
    EXPECT_EQ("ok", ErrorKey(UpdDupAccess::PerformPostUpdateActions(Run(spMgr)))) << InfoList();
    EXPECT_TRUE(spCtx->GetIsBeingDuplicated("LEAF-B/CATDrawing"));
    KDNIPdmUpdCtx_var spDestructing = spMgr->GetDestructingContext();
    ASSERT_TRUE(!!spDestructing);
    CATUnicodeString usMarker;
    EXPECT_EQ(S_OK, spDestructing->GetAttr("UpdatePdmMgr Execute", &usMarker));
    EXPECT_EQ("calling", usMarker.ConvertToStdString());
  }
  // A drawing saved in the exchange folder as <iName>.CATDrawing, shown in a
  // window of that name; with a PDM object of its own in the registry when
  // asked, carrying the part number, class, version and file data a server
  // sends with a file object when bAsServed.
  CATFrmWindow* Drawing(const std::string& iName, bool bInPdm, bool bAsServed = false) {
    CATDocument* pDocument = nullptr;
    EXPECT_EQ(S_OK, CATDocumentServices::New("Drawing", pDocument));
    if (!pDocument) return nullptr;
    m_Drawings.push_back(pDocument);
    EXPECT_EQ(S_OK, CATDocumentServices::SaveAs(*pDocument, ExMapFile(iName + ".CATDrawing").c_str()));
    CATFrmWindow* pWindow = CATIEditor_var(pDocument)->GetEditor()->CreateDefaultWindow();
    if (pWindow) pWindow->SetBaseName(iName.c_str());
    if (!bInPdm) return pWindow;
    kdn_response_xml::Entries Info = {{"CatiaFileName", iName + ".CATDrawing"},
                                      {"KdnPdmFileObjInfo", iName + "/CATDrawing"},
                                      {"KdnHasFile", "true"},
                                      {"KdnIsEditAllowed", "true"}};
    if (bAsServed)
      Info.insert(Info.end(), {{"CatiaPartNumber", iName},
                               {"KdnClass", "CATDrawing"},
                               {"KdnVersion", "1"},
                               {"KdnFileObjectId", "FI-" + iName},
                               {"KdnFileChecksum", "0"}});
    CATIDOMDocument_var spAnswer = kdn_test::ParseDocument(
        ("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<response><function name=\"seed\">" +
         kdn_response_xml::ObjectXml("F-" + iName, "CATDrawing",
                                     kdn_response_xml::KdnInfoXml(Info)) +
         "</function></response>")
            .c_str());
    CATListValCATBaseUnknown_var Read;
    EXPECT_EQ("ok", kdn_test::Outcome(m_spCont->UpdatePdmGraph(spAnswer, &Read, nullptr, "function", FALSE, TRUE)));
    if (Read.Size() == 1)
      EXPECT_EQ("ok", kdn_test::Outcome(g_KDNLoadManager.AddCatiaFilePdmItem(KDNIPdmNode_var(Read[1]), nullptr, "",
                                                                             KDNIPdmNode_var(), nullptr)));
    return pWindow;
  }
  std::vector<CATDocument*> m_Drawings;
};

// LEAF (the source) was duplicated as SUB (the target): a drawing window
// whose name begins with LEAF and not with SUB, not yet processed, is made
// current and duplicated by an update of its own; one without a PDM object
// is passed over; only the first such drawing per check, and while one
// remains the source part stays.
TEST_F(UpdateDuplicateDrawings, OneDrawingOfTheDuplicatedPartIsUpdatedPerCheck) {
  m_pPeer->SetResponse("Delete", "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<response><function "
                                 "name=\"delete\"></function></response>\n");
  CATFrmWindow* pTarget = Drawing("SUB-1", true);
  CATFrmWindow* pNoPdm = Drawing("LEAF-A", false);
  CATFrmWindow* pFirst = Drawing("LEAF-B", true);
  CATFrmWindow* pSecond = Drawing("LEAF-C", true);
  ASSERT_TRUE(pTarget && pNoPdm && pFirst && pSecond);
  ASSERT_EQ(S_OK, KDNDocUtil::SetCurrentFrmWindowPtr(pTarget));
  KDNIUpdatePdmMgr_var spMgr = NewRun(false, false, m_spRoot);
  ASSERT_TRUE(!!spMgr);
  KDNIPdmUpdCtx_var spCtx = spMgr->GetContext();
  ASSERT_TRUE(!!spCtx);
  ASSERT_EQ(S_OK, spCtx->SetSourcePdmNodesForDuplicate(CATBaseUnknown_var(Node("FL")), CATBaseUnknown_var(Node("FL")),
                                                       TRUE, FALSE));
  ASSERT_EQ(S_OK, spCtx->SetTargetPartPdmNodeForDuplicate(CATBaseUnknown_var(Node("FS"))));
  ASSERT_EQ(S_OK, KDNGlobVarsUtil::SetPerformPostUpdateActions(TRUE));
  const size_t iBefore = Requests().size();

  EXPECT_EQ("ok", ErrorKey(UpdDupAccess::PerformPostUpdateActions(Run(spMgr)))) << InfoList();
  EXPECT_TRUE(CATFrmLayout::GetCurrentLayout()->GetCurrentWindow() == pFirst);
  EXPECT_TRUE(spCtx->GetIsBeingDuplicated("LEAF-B/CATDrawing"));
  EXPECT_FALSE(spCtx->GetIsBeingDuplicated("LEAF-C/CATDrawing"));
  EXPECT_FALSE(std::filesystem::exists(ExMapFile("LEAF-B-DUPLICATE.CATDrawing")))
      << "no temporary copy unless the site asks for one";
  EXPECT_FALSE(spCtx->GetIsBeingDuplicated("SUB-1/CATDrawing"));
  CATBaseUnknown_var spSourcePart, spSourceFile, spTargetPart;
  CATBoolean bDelete = FALSE, bSupersede = TRUE;
  ASSERT_EQ(S_OK, spCtx->GetPdmNodesForDuplicate(&spSourcePart, &spSourceFile, &spTargetPart, &bDelete, &bSupersede));
  EXPECT_EQ("F-LEAF-B", KDNIPdmNode_var(spSourceFile)->GetPdmKey().ConvertToStdString()) << "the drawing's file";
  EXPECT_TRUE(spSourcePart == CATBaseUnknown_var(Node("FL")));
  EXPECT_TRUE(bDelete);
  EXPECT_FALSE(bSupersede);
  CATBoolean bPerform = TRUE;
  ASSERT_EQ(S_OK, KDNGlobVarsUtil::GetPerformPostUpdateActions(&bPerform));
  EXPECT_FALSE(bPerform) << "the nested update runs without post-update actions";
  const std::vector<std::string> After = Requests();
  EXPECT_EQ(std::find(After.begin() + static_cast<long>(iBefore), After.end(), "Delete"), After.end())
      << "a drawing remains: the source part stays";

  // LEAF-B done: the next check takes LEAF-C.
  spCtx->AddToCatDrwNameListProcessedAtDuplicate("LEAF-B");
  EXPECT_EQ("ok", ErrorKey(UpdDupAccess::PerformPostUpdateActions(Run(spMgr)))) << InfoList();
  EXPECT_TRUE(CATFrmLayout::GetCurrentLayout()->GetCurrentWindow() == pSecond);
  EXPECT_TRUE(spCtx->GetIsBeingDuplicated("LEAF-C/CATDrawing"));
}

// With the update process check on, the marker of this run's destructing
// context says a nested run is being called; with "DuplicateSaveTempDrawing"
// (whatever its value) a copy of the drawing is kept in the exchange folder
// under the duplicate's name before the nested run.
class UpdateDuplicateDrawingsChecked : public UpdateDuplicateDrawings {
 protected:
  std::string MoreSettings() const override {
    return "<setting name=\"PdmUpdateProcessCheck\" value=\"true\"/>"
           "<setting name=\"DuplicateSaveTempDrawing\" value=\"false\"/>";
  }
};

TEST_F(UpdateDuplicateDrawingsChecked, TheNestedRunIsMarkedAndTheDrawingCopiedFirst) {
  ASSERT_NO_FATAL_FAILURE(DuplicateLeafBWithItsDrawing(false));
  EXPECT_TRUE(std::filesystem::exists(ExMapFile("LEAF-B-DUPLICATE.CATDrawing")));
}

// The same check on a site that keeps no temporary copy: the nested run
// updates the open drawing itself and records its PDM data first, so the
// drawing's file object must carry what a server sends with one (part
// number, class, version); it is duplicated and no copy is left behind.
class UpdateDuplicateDrawingsCheckedNoCopy : public UpdateDuplicateDrawings {
 protected:
  std::string MoreSettings() const override { return "<setting name=\"PdmUpdateProcessCheck\" value=\"true\"/>"; }
};

TEST_F(UpdateDuplicateDrawingsCheckedNoCopy, TheNestedRunIsMarkedWithoutACopy) {
  const size_t iBefore = Requests().size();
  ASSERT_NO_FATAL_FAILURE(DuplicateLeafBWithItsDrawing(true));
  const std::vector<std::string> After = Requests();
  EXPECT_NE(std::find(After.begin() + static_cast<long>(iBefore), After.end(), "UpdatePdmFileData"), After.end())
      << "the nested run writes the drawing's file data";
  EXPECT_FALSE(std::filesystem::exists(ExMapFile("LEAF-B-DUPLICATE.CATDrawing")));
}

// The drawings of a duplicated structure: each record under its own guard.
// Records without a drawing fail one by one, each reported once in the
// information list, and the operation still ends well.
TEST_F(UpdateDuplicates, EachDrawingOfADuplicatedStructureFailsOnItsOwn) {
  KDNIUpdatePdmMgr_var spMgr = NewRun(false, false, m_spRoot);
  ASSERT_TRUE(!!spMgr);
  ASSERT_EQ(S_OK, spMgr->SetContextInformation(TRUE));
  CATListValKDNDupStrucCadFileInfo Records;
  Records.Append(KDNDupStrucCadFileInfo(TRUE, TRUE));
  Records.Append(KDNDupStrucCadFileInfo(FALSE, TRUE));
  ASSERT_EQ(S_OK, spMgr->SetRelatedDrawingsForDuplicateStructure(Records));
  const size_t iBefore = Requests().size();
  EXPECT_EQ("ok", ErrorKey(UpdDupAccess::PerformPostUpdateActions(Run(spMgr)))) << InfoList();
  ASSERT_EQ(2u, m_pGlobal->m_InfoList.size()) << InfoList();
  for (const std::string& Entry : m_pGlobal->m_InfoList)
    EXPECT_NE(std::string::npos, Entry.find("spIEditorOnDrwDoc")) << Entry;
  EXPECT_EQ(iBefore, Requests().size()) << "no drawing registered";
  EXPECT_TRUE(Boxes().empty());
}

// The duplicate commands the post-update actions start, by the update
// context each was handed.
std::vector<KDNIPdmUpdCtx_var> s_DuplicatesStarted;
// And the product each was handed (null: the drawing's step).
std::vector<CATBaseUnknown_var> s_DuplicateProducts;

CATCommand* fctCreateRecordedDuplicate(void* iArgument) {
  const KDNCmdCreationArgs* pArgs = KDNCmdCreationArgs::FromArgument(iArgument);
  if (!pArgs) return nullptr;
  s_DuplicatesStarted.push_back(pArgs->spIPdmUpdCtx);
  s_DuplicateProducts.push_back(pArgs->spProduct);
  CATCommand* pCommand = new CATCommand();
  pCommand->RequestDelayedDestruction();
  return pCommand;
}

// The linked 3D documents of a duplicated drawing: each finished step makes
// the next linked document the current window and starts a duplicate on
// it, the drawing last; an unfinished step or a state without drawing does
// nothing. Without the duplicate command the user is told it is missing.
TEST_F(UpdateDuplicates, TheLinkedDocumentsOfADuplicatedDrawingGoOnOneAfterTheOther) {
  KDNIUpdatePdmMgr_var spMgr = NewRun(false, false, m_spRoot);
  ASSERT_TRUE(!!spMgr);
  KDNIPdmUpdCtx_var spCtx = spMgr->GetContext();
  ASSERT_TRUE(!!spCtx);
  std::map<std::string, CATFrmWindow*> Windows;
  CATListValCATBaseUnknown_var Linked;
  for (const char* pcName : {"ASM.CATProduct", "SUB.CATProduct", "LEAF.CATPart"}) {
    ASSERT_NO_FATAL_FAILURE(WindowOf(pcName, &Windows[pcName]));
    CATIProduct_var spRoot;
    ASSERT_EQ(S_OK, KDNDocUtil::GetDocumentRootProduct(*Document(pcName), &spRoot));
    if (std::string(pcName) != "ASM.CATProduct") Linked.Append(spRoot);
  }
  CATDocument* pDrawing = Document("ASM.CATProduct");
  const auto State = [&]() {
    CATBoolean bProcessing = FALSE, bContinue = FALSE;
    CATDocument* pDocument = nullptr;
    CATListValCATBaseUnknown_var Rest;
    EXPECT_EQ(S_OK, spCtx->GetDupDrwLinked3DFilesInfo(&bProcessing, &bContinue, &pDocument, &Rest));
    return std::to_string(bProcessing) + std::to_string(bContinue) + (pDocument == pDrawing ? " drawing " : " - ") +
           std::to_string(Rest.Size());
  };
  const auto Current = [&]() {
    CATFrmWindow* pCurrent = CATFrmLayout::GetCurrentLayout()->GetCurrentWindow();
    for (const auto& Entry : Windows)
      if (Entry.second == pCurrent) return Entry.first;
    return std::string("?");
  };
  s_DuplicatesStarted.clear();
  s_DuplicateProducts.clear();
  const CATIProduct_var spSubRoot(Linked[1]), spLeafRoot(Linked[2]);
  const CATCommandCreateFunction Previous = CATReplaceCommandCreation("KDNDuplicateCmd", &fctCreateRecordedDuplicate);

  ASSERT_EQ(S_OK, spCtx->SetDupDrwLinked3DFilesInfo(TRUE, FALSE, pDrawing, Linked));
  ASSERT_EQ(S_OK, KDNDocUtil::SetCurrentFrmWindowPtr(Windows["ASM.CATProduct"]));
  EXPECT_EQ("ok", ErrorKey(UpdDupAccess::PerformPostUpdateActions(Run(spMgr))));
  EXPECT_EQ("10 drawing 2", State()) << "a step not finished waits";
  EXPECT_TRUE(s_DuplicatesStarted.empty());

  // Each linked document's duplicate is handed that document's root, so
  // that whatever is selected in its window is not duplicated instead; the
  // drawing's is handed none.
  const struct {
    const char* pcCurrent;
    const char* pcState;
    CATBaseUnknown_var spProduct;
  } Steps[] = {{"SUB.CATProduct", "10 drawing 1", spSubRoot},
               {"LEAF.CATPart", "10 drawing 0", spLeafRoot},
               {"ASM.CATProduct", "10 - 0", CATBaseUnknown_var()}};
  size_t iStarted = 0;
  for (const auto& Step : Steps) {
    SCOPED_TRACE(Step.pcCurrent);
    ASSERT_EQ(S_OK, spCtx->SetDupDrwLinked3DFilesInfo(TRUE, TRUE));
    EXPECT_EQ("ok", ErrorKey(UpdDupAccess::PerformPostUpdateActions(Run(spMgr)))) << InfoList();
    EXPECT_EQ(Step.pcCurrent, Current());
    EXPECT_EQ(Step.pcState, State());
    ASSERT_EQ(++iStarted, s_DuplicatesStarted.size());
    EXPECT_TRUE(s_DuplicatesStarted.back() == spCtx) << "the duplicate goes on in the run's context";
    EXPECT_TRUE(s_DuplicateProducts.back() == Step.spProduct);
  }
  // The drawing was the last step: a finished step without drawing ends it.
  ASSERT_EQ(S_OK, spCtx->SetDupDrwLinked3DFilesInfo(TRUE, TRUE));
  EXPECT_EQ("ok", ErrorKey(UpdDupAccess::PerformPostUpdateActions(Run(spMgr))));
  EXPECT_EQ(iStarted, s_DuplicatesStarted.size());
  CATReplaceCommandCreation("KDNDuplicateCmd", Previous);
  CATCommandSelector::DestroyPending();
  EXPECT_TRUE(m_pGlobal->m_InfoList.empty()) << InfoList();

  // A session without the duplicate command: the step goes on and the user
  // learns which command is missing.
  if (!Previous) {
    ASSERT_EQ(S_OK, spCtx->SetDupDrwLinked3DFilesInfo(TRUE, TRUE, pDrawing, CATListValCATBaseUnknown_var()));
    EXPECT_EQ("ok", ErrorKey(UpdDupAccess::PerformPostUpdateActions(Run(spMgr))));
    EXPECT_EQ("10 - 0", State());
    EXPECT_NE(std::string::npos, InfoList().find("The command KDNDuplicateCmd is not available in this session."))
        << InfoList();
  }
  s_DuplicatesStarted.clear();
  s_DuplicateProducts.clear();
}

// A drawing the user closed while its linked documents were duplicated ends
// the cycle: nothing more is started, the state is idle again, and the
// information list says that the drawing was not duplicated.
TEST_F(UpdateDuplicates, AClosedDrawingEndsTheCycleAndTheUserIsTold) {
  KDNIUpdatePdmMgr_var spMgr = NewRun(false, false, m_spRoot);
  ASSERT_TRUE(!!spMgr);
  KDNIPdmUpdCtx_var spCtx = spMgr->GetContext();
  ASSERT_TRUE(!!spCtx);
  CATDocument* pClosed = nullptr;
  ASSERT_EQ(S_OK, CATDocumentServices::New("Drawing", pClosed));
  ASSERT_EQ(S_OK, CATDocumentServices::Remove(*pClosed));
  s_DuplicatesStarted.clear();
  const CATCommandCreateFunction Previous = CATReplaceCommandCreation("KDNDuplicateCmd", &fctCreateRecordedDuplicate);
  ASSERT_EQ(S_OK, spCtx->SetDupDrwLinked3DFilesInfo(TRUE, TRUE, pClosed, CATListValCATBaseUnknown_var()));
  EXPECT_EQ("ok", ErrorKey(UpdDupAccess::PerformPostUpdateActions(Run(spMgr))));
  CATReplaceCommandCreation("KDNDuplicateCmd", Previous);
  CATCommandSelector::DestroyPending();
  EXPECT_TRUE(s_DuplicatesStarted.empty());
  CATBoolean bProcessing = TRUE, bContinue = TRUE;
  CATDocument* pDocument = pClosed;
  CATListValCATBaseUnknown_var Rest;
  EXPECT_EQ(S_OK, spCtx->GetDupDrwLinked3DFilesInfo(&bProcessing, &bContinue, &pDocument, &Rest));
  EXPECT_FALSE(bProcessing);
  EXPECT_TRUE(pDocument == nullptr);
  // The user's message of the catalogue, as one entry.
  EXPECT_NE(std::string::npos, InfoList().find("M1:The duplicate of the drawing was given up")) << InfoList();
  s_DuplicateProducts.clear();
}

}  // namespace

// The duplicate command's side of the cycle over a drawing's linked 3D
// documents.
class KDNDuplicateCmdTestAccess {
 public:
  static HRESULT CheckForDupDrwLinked3DFiles(KDNDuplicateCmd* pCmd, CATDocument* pDrawing, unsigned char* pbRestart,
                                             CATIProduct_var* pspIProductNext) {
    return pCmd->CheckForDupDrwLinked3DFiles(pDrawing, pbRestart, pspIProductNext);
  }
  static KDNIPdmUpdCtx_var Context(KDNDuplicateCmd* pCmd) { return pCmd->m_spIPdmUpdCtx; }
};

namespace {

// A drawing of the session, known to PDM as FD, that shows SUB (and with it
// LEAF, which is SUB's own): the first duplicate of it asks whether its 3D
// document goes first. The drawing and SUB, whatever the answer, carry the
// keys they were made from; Yes makes SUB's window current and keeps the
// drawing in the context for the next steps; a step of the running cycle
// asks nothing, and the step back at the drawing ends the cycle.
// Every duplicate tells the server's dialog method that it runs for a
// duplicate: one made from a header gets a context of its own, marked as in
// the duplicate process; one handed a context (the drawing cycle, the update
// manager) marks that context for the server and leaves its process flag
// alone.
TEST_F(UpdateDuplicates, EveryDuplicateTellsTheServersDialogsItIsADuplicate) {
  const CATCommandCreateFunction fctCreate = CATGetCommandCreation("KDNDuplicateCmd");
  ASSERT_NE(nullptr, fctCreate);
  KDNIPdmUpdCtx_var spGiven;
  ASSERT_EQ(S_OK, KDNContextUtil::CreateContext("test_update_duplicates", &spGiven));
  struct Row {
    const char* pcWhat;
    bool bGivenContext;
    CATBoolean bInDuplicateProcess;
  } Rows[] = {{"header", false, TRUE}, {"given context", true, FALSE}};
  for (const Row& r : Rows) {
    SCOPED_TRACE(r.pcWhat);
    KDNDuplicateArgument Argument{KDN_DUPLICATE_TYPE_SINGLE_NODE, FALSE, FALSE, FALSE};
    KDNDuplicateCmd* pCmd =
        r.bGivenContext ? new KDNDuplicateCmd(nullptr, spGiven, KDNIRepNode_var(), CATIProduct_var())
                        : static_cast<KDNDuplicateCmd*>(fctCreate(&Argument));
    ASSERT_NE(nullptr, pCmd);
    const KDNIPdmUpdCtx_var spContext = KDNDuplicateCmdTestAccess::Context(pCmd);
    ASSERT_TRUE(!!spContext);
    EXPECT_EQ(r.bGivenContext, spContext == spGiven);
    CATBoolean bFound = FALSE;
    EXPECT_EQ("Duplicate", spContext->GetAttrVal("Ctx-DynDlg-Server", &bFound).ConvertToStdString());
    EXPECT_TRUE(bFound);
    EXPECT_EQ(r.bInDuplicateProcess, spContext->IsInDuplicateProcess());
    pCmd->RequestDelayedDestruction();
    CATCommandSelector::DestroyPending();
  }
}

class UpdateDuplicateLinks : public UpdateDuplicates {
 protected:
  // The links of CATIA documents are kept in PDM.
  std::string MoreSchema() const override { return "<updateCatiaLinksInPdm value=\"true\"/>"; }
};

TEST_F(UpdateDuplicateLinks, ADuplicatedDrawingAsksWhetherItsLinkedDocumentsGoFirst) {
  std::map<std::string, CATFrmWindow*> Windows;
  for (const char* pcName : {"SUB.CATProduct", "LEAF.CATPart"})
    ASSERT_NO_FATAL_FAILURE(WindowOf(pcName, &Windows[pcName]));
  CATDocument* pDrawing = nullptr;
  ASSERT_EQ(S_OK, CATDocumentServices::New("Drawing", pDrawing));
  for (const char* pcName : {"SUB.CATProduct", "LEAF.CATPart"}) pDrawing->AddLink("Downstream", ExMapFile(pcName).c_str());
  // (LEAF comes with SUB, which holds it: only SUB is a document of its own.)
  ASSERT_EQ(S_OK, CATDocumentServices::SaveAs(*pDrawing, ExMapFile("D1.CATDrawing").c_str()));
  ASSERT_NE(nullptr, CATIEditor_var(pDrawing)->GetEditor()->CreateDefaultWindow());
  // The drawing's file object, in the graph and in the load registry.
  CATUnicodeString usObjInfo;
  ASSERT_NO_FATAL_FAILURE(DrawingFileObjectRegistered(&usObjInfo));

  // What the server names as the parts of every file it is asked about.
  const auto PartsOfEachFile = [&](std::vector<std::string> Parts) {
    std::string Body;
    for (const std::string& Part : Parts)
      Body += kdn_response_xml::ObjectXml(Part, "Component") +
              kdn_response_xml::RelationXml(
                  "R" + Part, "Part Document",
                  kdn_response_xml::AttrXml("itemtype", "Part Document") + kdn_response_xml::AttrXml("Left", Part) +
                      kdn_response_xml::AttrXml("Right", "FS") + kdn_response_xml::AttrXml("source_id", Part) +
                      kdn_response_xml::AttrXml("related_id", "FS") + kdn_response_xml::KdnInfoXml({}));
    m_pPeer->SetResponse("Expand", "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<response><function "
                                   "name=\"expand\">" + Body + "</function></response>\n");
  };
  // The part PS alone: its key goes with the file's key.
  PartsOfEachFile({"PS"});
  KDNIPdmUpdCtx_var spCtx;
  ASSERT_EQ(S_OK, KDNContextUtil::CreateContext("test_update_duplicates", &spCtx));
  const auto State = [&]() {
    CATBoolean bProcessing = FALSE, bContinue = FALSE;
    CATDocument* pDocument = nullptr;
    CATListValCATBaseUnknown_var Rest;
    EXPECT_EQ(S_OK, spCtx->GetDupDrwLinked3DFilesInfo(&bProcessing, &bContinue, &pDocument, &Rest));
    return std::to_string(bProcessing) + std::to_string(bContinue) + (pDocument == pDrawing ? " drawing " : " - ") +
           std::to_string(Rest.Size());
  };
  const auto Check = [&](unsigned char* pbRestart, CATIProduct_var* pspNext) {
    KDNDuplicateCmd* pCmd = new KDNDuplicateCmd(nullptr, spCtx, KDNIRepNode_var(), CATIProduct_var());
    const HRESULT hr = KDNDuplicateCmdTestAccess::CheckForDupDrwLinked3DFiles(pCmd, pDrawing, pbRestart, pspNext);
    pCmd->RequestDelayedDestruction();
    CATCommandSelector::DestroyPending();
    return ErrorKey(hr);
  };
  const auto OriginOf = [&](const char* pcName) {
    CATIProduct_var spRoot;
    EXPECT_EQ(S_OK, KDNDocUtil::GetDocumentRootProduct(*Document(pcName), &spRoot));
    CATUnicodeString usCad, usPart;
    CATBoolean bFromStructure = TRUE;
    EXPECT_EQ(S_OK, KDNIPsnNode_var(spRoot)->GetOriginatedFrom(&usCad, &usPart, &bFromStructure));
    return usCad.ConvertToStdString() + "/" + usPart.ConvertToStdString() + (bFromStructure ? " structure" : "");
  };

  for (const int iAnswer : {CATDlgNotifyDriver::No, CATDlgNotifyDriver::Yes}) {
    SCOPED_TRACE(iAnswer);
    ASSERT_EQ(S_OK, spCtx->SetDupDrwLinked3DFilesInfo(FALSE, FALSE, nullptr, CATListValCATBaseUnknown_var()));
    ASSERT_EQ(S_OK, KDNDocUtil::SetCurrentFrmWindowPtr(Windows["LEAF.CATPart"]));
    (void)Boxes();
    CATDlgNotifyDriver::QueueAnswer(iAnswer);
    unsigned char bRestart = 7;
    CATIProduct_var spNext;
    EXPECT_EQ("ok", Check(&bRestart, &spNext)) << InfoList();
    const std::vector<CATDlgNotifyDriver::Box> Shown = CATDlgNotifyDriver::TakeShownBoxes();
    ASSERT_EQ(1u, Shown.size());
    const std::string Text = Shown[0].text.ConvertToStdString();
    EXPECT_NE(std::string::npos, Text.find("SUB")) << Text;
    EXPECT_EQ(std::string::npos, Text.find("LEAF")) << Text;
    CATUnicodeString usCad, usPart;
    ASSERT_EQ(S_OK, KDNIDrawing_var(pDrawing)->GetOriginatedFrom(&usCad, &usPart));
    EXPECT_EQ("FD/PS", usCad.ConvertToStdString() + "/" + usPart.ConvertToStdString());
    EXPECT_EQ("FS/PS", OriginOf("SUB.CATProduct"));
    EXPECT_EQ("/", OriginOf("LEAF.CATPart"));
    if (iAnswer == CATDlgNotifyDriver::No) {
      EXPECT_FALSE(bRestart);
      EXPECT_TRUE(!spNext);
      EXPECT_EQ("00 - 0", State());
      continue;
    }
    EXPECT_TRUE(bRestart);
    ASSERT_TRUE(!!spNext);
    EXPECT_EQ("10 drawing 0", State());
    CATIProduct_var spSubRoot;
    ASSERT_EQ(S_OK, KDNDocUtil::GetDocumentRootProduct(*Document("SUB.CATProduct"), &spSubRoot));
    EXPECT_TRUE(spNext == spSubRoot);
    EXPECT_EQ(Windows["SUB.CATProduct"], CATFrmLayout::GetCurrentLayout()->GetCurrentWindow());
  }

  // A cycle's state left behind outside a cycle asks nothing, and the
  // drawing still gets the keys it was made from.
  unsigned char bRestart = 7;
  CATIProduct_var spNext;
  // Without a part, or with two, the part's key stays empty.
  for (const std::vector<std::string>& Parts : {std::vector<std::string>{}, std::vector<std::string>{"PS", "PT"}}) {
    SCOPED_TRACE(Parts.size());
    PartsOfEachFile(Parts);
    ASSERT_EQ(S_OK, KDNIDrawing_var(pDrawing)->SetOriginatedFrom("old", "old"));
    ASSERT_EQ(S_OK, spCtx->SetDupDrwLinked3DFilesInfo(FALSE, FALSE, pDrawing, CATListValCATBaseUnknown_var()));
    EXPECT_EQ("ok", Check(&bRestart, &spNext));
    EXPECT_FALSE(bRestart);
    EXPECT_TRUE(!spNext);
    EXPECT_TRUE(CATDlgNotifyDriver::TakeShownBoxes().empty());
    CATUnicodeString usCad, usPart;
    ASSERT_EQ(S_OK, KDNIDrawing_var(pDrawing)->GetOriginatedFrom(&usCad, &usPart));
    EXPECT_EQ("FD/", usCad.ConvertToStdString() + "/" + usPart.ConvertToStdString());
    EXPECT_EQ("FS/", OriginOf("SUB.CATProduct"));
  }

  // A step of the running cycle asks nothing and changes nothing; back at
  // the drawing the cycle ends.
  ASSERT_EQ(S_OK, spCtx->SetDupDrwLinked3DFilesInfo(TRUE, FALSE, pDrawing, CATListValCATBaseUnknown_var()));
  EXPECT_EQ("ok", Check(&bRestart, &spNext));
  EXPECT_FALSE(bRestart);
  EXPECT_EQ("10 drawing 0", State());
  ASSERT_EQ(S_OK, spCtx->SetDupDrwLinked3DFilesInfo(TRUE, FALSE, nullptr, CATListValCATBaseUnknown_var()));
  EXPECT_EQ("ok", Check(&bRestart, &spNext));
  EXPECT_FALSE(bRestart);
  EXPECT_EQ("00 - 0", State());
  EXPECT_TRUE(CATDlgNotifyDriver::TakeShownBoxes().empty());
  CATDocumentServices::Remove(*pDrawing);
}

}  // namespace
