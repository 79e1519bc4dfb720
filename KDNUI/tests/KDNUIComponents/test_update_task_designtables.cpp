// Dirty design tables at the upload: two sheets that would become one PDM
// file (names that differ only in extension) are reported by name and only
// the first goes into the upload, instead of ending the whole upload; a
// sheet whose PDM file the session does not know stays out of the upload
// and the user is told which. A read-only part's modified design table lets a
// run go on only when PDM allows editing it.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "CATDlgNotifyDriver.h"
#include "CATDocumentServices.h"
#include "CATFrmEditor.h"
#include "CATIEditor.h"
#include "CATKnowledgeModel.h"
#include "KDNCftResultMessage.h"
#include "KDNEUpdatePdmMgrOnUpdPdmMgr.h"
#include "KDNGlobVarsUtil.h"
#include "KDNHtUtil.h"
#include "KDNInfoListGlobal.h"
#include "KDNIPsnNode.h"
#include "KDNPdmMessage.h"
#include "KDNUpdateTaskTestFixture.h"

namespace {

using kdn_test::Outcome;

class UpdTaskDesignTables : public UpdTaskPeerTest {
 protected:
  bool Batch() const override { return false; }
  // Outside batch mode the session object hands out its information list,
  // made on demand as the session's is.
  KDNGVFakeGlobal* NewGlobal() const override { return KDNInfoListGlobal::New(); }
  std::string MoreSchema() const override {
    return "<object name=\"DesignTable\" displayName=\"DesignTable\" icon=\"I_Kdn\"/>"
           "<relation name=\"DTRel\" displayName=\"DTRel\" icon=\"I_Kdn\" createAllowed=\"true\" "
           "expandAllowed=\"true\"/>";
  }
  // A sheet file outside the exchange folder (one the upload must send).
  std::string Sheet(const std::string& iName) {
    const std::string Folder = m_pPeer->PeerFolder() + "/sheets";
    std::filesystem::create_directories(Folder);
    std::ofstream(Folder + "/" + iName) << "sheet " << iName;
    return Folder + "/" + iName;
  }
  // Part A (PDM object FA, editable as iPartEditAllowed says) whose modified
  // design table T.xls is PDM's DT, both registered as a load leaves them;
  // the update manager, and A's update node in the manager's writable or
  // read-only table.
  void PartWithModifiedDesignTable(const std::vector<std::pair<std::string, std::string>>& iMoreSession,
                                   const char* iPartEditAllowed, bool bReadOnly, KDNIUpdatePdmMgr_var* pspMgr,
                                   KDNEUpdatePdmMgrOnUpdPdmMgr** ppMgr) {
    std::vector<std::pair<std::string, std::string>> Attributes{{"NativeFileAttribute", "native_file"},
                                                                {"UseDesignTables", "true"},
                                                                {"CatiaDesignTableRelType", "DTRel"},
                                                                {"CATDesignTableType", "DesignTable"}};
    Attributes.insert(Attributes.end(), iMoreSession.begin(), iMoreSession.end());
    Session(Attributes);
    Pdm(std::string("FA (CATPart file A.CATPart, pn=A, KdnHasFile=true, KdnIsEditAllowed=") + iPartEditAllowed +
        ", @generation=2)\n"
        "DT (DesignTable file T.xls, KdnHasFile=true, KdnIsEditAllowed=true)\n"
        "FA -[DTRel]-> DT\n");
    const CATIProduct_var spA = Catia("A.CATPart\n");
    ASSERT_TRUE(!!spA);
    CATIProduct_var spRoot = spA;
    ASSERT_EQ("ok", Outcome(g_KDNLoadManager.AddCatiaFilePdmItem(Node("FA"), &spRoot, spRoot->GetPartNumber(),
                                                                KDNIPdmNode_var(), nullptr)));
    ASSERT_EQ("ok", Outcome(g_KDNLoadManager.AddCatiaFilePdmItem(Node("DT"), nullptr, CATUnicodeString(),
                                                                KDNIPdmNode_var(), nullptr)));
    ASSERT_EQ(S_OK,
              CATKnowledgeModel::AddDesignTable(spA, CATKnowledgeModel::NewDesignTable("T", Sheet("T.xls").c_str())));
    ASSERT_EQ("ok", Outcome(KDNUserInterfaceUtil::CreateUpdatePdmMgr(pspMgr, nullptr, CATIProduct_var(), FALSE, TRUE,
                                                                    KDNIPdmUpdCtx_var(), KDNIPdmUpdCtx_var())));
    *ppMgr = dynamic_cast<KDNEUpdatePdmMgrOnUpdPdmMgr*>(static_cast<KDNIUpdatePdmMgr*>(*pspMgr));
    ASSERT_NE(nullptr, *ppMgr);
    KDNPsnNodeForUpdate UpdNode((*pspMgr)->GetContext(), 1);
    ASSERT_EQ("ok", Outcome(UpdNode.SetReferenceNode(spA)));
    CATUnicodeString usName;
    ASSERT_EQ("ok", Outcome(UpdNode.GetDocumentFileInformation(nullptr, &usName)));
    ASSERT_EQ("ok", Outcome(KDNHtUtil::SetValue(usName, UpdNode,
                                                bReadOnly ? (*pspMgr)->GetReadOnlyPsnNodesForUpdatePtr()
                                                          : (*pspMgr)->GetWriteablePsnNodesForUpdatePtr())));
  }
};

TEST_F(UpdTaskDesignTables, TwoSheetsForOnePdmFileAreReportedNotAsserted) {
  Session({{"NativeFileAttribute", "native_file"},
           {"UseDesignTables", "true"},
           {"CatiaDesignTableRelType", "DTRel"},
           {"CATDesignTableType", "DesignTable"}});
  Pdm("FA (CATPart file A.CATPart, pn=A, KdnHasFile=true, KdnIsEditAllowed=true, @generation=2)\n"
      "FB (CATPart file B.CATPart, pn=B, KdnHasFile=true, KdnIsEditAllowed=true, @generation=2)\n"
      "DT (DesignTable file T.xls, KdnHasFile=true, KdnIsEditAllowed=true)\n"
      "FA -[DTRel]-> DT\n"
      "FB -[DTRel]-> DT\n");
  const CATIProduct_var spA = Catia("A.CATPart\n");
  const CATIProduct_var spB = Catia("B.CATPart\n");
  ASSERT_TRUE(!!spA && !!spB);
  for (const auto& Link : {std::make_pair(spA, "FA"), std::make_pair(spB, "FB")}) {
    CATIProduct_var spRoot = Link.first;
    ASSERT_EQ("ok", Outcome(g_KDNLoadManager.AddCatiaFilePdmItem(Node(Link.second), &spRoot,
                                                                spRoot->GetPartNumber(), KDNIPdmNode_var(), nullptr)));
  }
  ASSERT_EQ("ok", Outcome(g_KDNLoadManager.AddCatiaFilePdmItem(Node("DT"), nullptr, CATUnicodeString(),
                                                              KDNIPdmNode_var(), nullptr)));
  ASSERT_EQ(S_OK, CATKnowledgeModel::AddDesignTable(spA, CATKnowledgeModel::NewDesignTable("T", Sheet("T.xls").c_str())));
  ASSERT_EQ(S_OK, CATKnowledgeModel::AddDesignTable(spB, CATKnowledgeModel::NewDesignTable("T", Sheet("T.csv").c_str())));

  KDNIUpdatePdmMgr_var spMgr;
  ASSERT_EQ("ok", Outcome(KDNUserInterfaceUtil::CreateUpdatePdmMgr(&spMgr, nullptr, CATIProduct_var(), FALSE, TRUE,
                                                                  KDNIPdmUpdCtx_var(), KDNIPdmUpdCtx_var())));
  KDNEUpdatePdmMgrOnUpdPdmMgr* pMgr = dynamic_cast<KDNEUpdatePdmMgrOnUpdPdmMgr*>(static_cast<KDNIUpdatePdmMgr*>(spMgr));
  ASSERT_NE(nullptr, pMgr);
  int iIndex = 0;
  for (const CATIProduct_var& spRoot : {spA, spB}) {
    KDNPsnNodeForUpdate Node(spMgr->GetContext(), ++iIndex);
    ASSERT_EQ("ok", Outcome(Node.SetReferenceNode(spRoot)));
    CATUnicodeString usName;
    ASSERT_EQ("ok", Outcome(Node.GetDocumentFileInformation(nullptr, &usName)));
    ASSERT_EQ("ok", Outcome(KDNHtUtil::SetValue(usName, Node, spMgr->GetWriteablePsnNodesForUpdatePtr())));
  }

  CATListValCATUnicodeString Files, Objects;
  EXPECT_EQ("ok", Outcome(pMgr->GetDesignTableInfoFromPsnNodes(*spMgr->GetWriteablePsnNodesForUpdatePtr(), &Files,
                                                               &Objects)))
      << InfoList();
  ASSERT_EQ(1, Files.Size());
  ASSERT_EQ(1, Objects.Size());
  EXPECT_EQ("T.xls", Files[1].ConvertToStdString());
  const std::string Text = InfoList();
  EXPECT_NE(std::string::npos, Text.find("T.xls")) << Text;
  EXPECT_NE(std::string::npos, Text.find("T.csv")) << Text;

  // The design table's entry of the upload: its own PDM object and file
  // object, the copy in the exchange folder, no item property, part number
  // or multishape parameters.
  CATListValCATUnicodeString L[8];
  EXPECT_EQ("ok", Outcome(pMgr->ProcessDesignTablesForUpdate(&L[0], &L[1], &L[2], &L[3], &L[4], &L[5], &L[6], Files,
                                                             Objects, &L[7])));
  ASSERT_EQ(1, L[0].Size());
  std::string Line;
  for (int f = 0; f < 8; f++) Line += (f ? " | " : "") + L[f][1].ConvertToStdString();
  EXPECT_EQ("DT | DT-file | " + ExMapFile("T.xls") + " | - | false |  |  | ", Line);
  EXPECT_TRUE(std::filesystem::exists(ExMapFile("T.xls")));

  // Its new-version flag: a new version when the run asks for versioning
  // and PDM's file object does not create one itself.
  struct Row {
    const char* pcVersioning;
    bool bCreateNewVersion;
    const char* pcFields;  // the create-new-version and new-version fields
  };
  for (const Row& r : {Row{"true", false, "- | true"}, Row{"false", false, "- | false"},
                       Row{"true", true, "true | false"}}) {
    SCOPED_TRACE(std::string(r.pcVersioning) + (r.bCreateNewVersion ? ", a version of its own" : ""));
    ASSERT_EQ(S_OK, KDNGlobVarsUtil::SetUpdateParameter("Versioning", r.pcVersioning, "test"));
    if (r.bCreateNewVersion) ASSERT_EQ(S_OK, Node("DT")->SetKdnInfoAttr("KdnCreateNewVersion", TRUE));
    CATListValCATUnicodeString V[8];
    EXPECT_EQ("ok", Outcome(pMgr->ProcessDesignTablesForUpdate(&V[0], &V[1], &V[2], &V[3], &V[4], &V[5], &V[6], Files,
                                                               Objects, &V[7])));
    ASSERT_EQ(1, V[3].Size());
    EXPECT_EQ(r.pcFields, V[3][1].ConvertToStdString() + " | " + V[4][1].ConvertToStdString());
  }
  KDNGlobVarsUtil::RemoveUpdateParameter("Versioning");

  // A design table whose PDM object may not be edited is neither copied
  // into the exchange folder nor recorded for the upload.
  ASSERT_EQ(S_OK, Node("DT")->SetKdnInfoAttr("KdnIsEditAllowed", FALSE));
  std::filesystem::remove(ExMapFile("T.xls"));
  CATListValCATUnicodeString LockedFiles, LockedObjects;
  EXPECT_EQ("ok", Outcome(pMgr->GetDesignTableInfoFromPsnNodes(*spMgr->GetWriteablePsnNodesForUpdatePtr(),
                                                               &LockedFiles, &LockedObjects)))
      << InfoList();
  EXPECT_EQ(0, LockedFiles.Size() + LockedObjects.Size());
  EXPECT_FALSE(std::filesystem::exists(ExMapFile("T.xls")));
  spMgr = NULL_var;
}

// A design table goes up under its own name; its record names the PDM file
// that received it, and so finds the part it belongs to: the part is told on
// its design-table messages (not in the list of files without a node), the
// PDM file counts as updated and its new-version choice is used up. A failed
// one tells the part why and leaves the PDM file as it was.
TEST_F(UpdTaskDesignTables, AnUploadedDesignTableIsToldOnItsPart) {
  KDNIUpdatePdmMgr_var spMgr;
  KDNEUpdatePdmMgrOnUpdPdmMgr* pMgr = nullptr;
  ASSERT_NO_FATAL_FAILURE(PartWithModifiedDesignTable({}, "true", false, &spMgr, &pMgr));
  int iPosition = 0;
  const KDNHashTablePsnNodeForUpdateValue* pValue = spMgr->GetWriteablePsnNodesForUpdatePtr()->Next(iPosition);
  ASSERT_NE(nullptr, pValue);
  CATIProduct_var spA;
  ASSERT_EQ(S_OK, pValue->GetValue().GetPsnNode(&spA));
  const KDNIPsnNode_var spIPsnNodeOnA(spA);
  ASSERT_TRUE(!!spIPsnNodeOnA);
  ASSERT_EQ(S_OK, Node("DT")->SetKdnInfoAttr("KdnCreateNewVersion", TRUE));
  auto NewVersionMark = [&]() {
    CATUnicodeString usValue;
    CATBoolean bExists = FALSE;
    if (FAILED(Node("DT")->GetKdnInfoAttr("KdnCreateNewVersion", &usValue, FALSE, &bExists, TRUE)) || !bExists)
      return std::string("<none>");
    return usValue.ConvertToStdString();
  };
  auto DesignTableMessages = [&]() {
    CATListValKDNPdmMessage Messages;
    std::vector<std::string> Texts;
    if (FAILED(spIPsnNodeOnA->GetDesTabMessagesFromPdm(&Messages))) return std::vector<std::string>{"<none>"};
    for (int i = 1; i <= Messages.Size(); i++)
      Texts.push_back(Messages[i].MessageType().ConvertToStdString() + " " + Messages[i].Message().ConvertToStdString());
    return Texts;
  };

  CATListValKDNCftResultMessage Failed;
  Failed.Append(KDNCftResultMessage("DT", "T.xls", "NOK", "disk full"));
  CATListValCATBaseUnknown_var SucceededPdmNodes;
  ASSERT_EQ("ok", Outcome(pMgr->ProcessUploadResult(Failed, spMgr->GetSuccessfullyUpdatedPsnNodesPtr(),
                                                    &SucceededPdmNodes, nullptr, nullptr)));
  EXPECT_EQ(0, SucceededPdmNodes.Size());
  EXPECT_EQ("true", NewVersionMark());
  EXPECT_EQ((std::vector<std::string>{"ERROR File T.xls could not be uploaded.", "ERROR disk full"}),
            DesignTableMessages());

  CATListValKDNCftResultMessage Uploaded;
  Uploaded.Append(KDNCftResultMessage("DT", "T.xls", "OK", ""));
  CATListValCATUnicodeString Ids;
  ASSERT_EQ("ok", Outcome(pMgr->ProcessUploadResult(Uploaded, spMgr->GetSuccessfullyUpdatedPsnNodesPtr(),
                                                    &SucceededPdmNodes, &Ids, nullptr)));
  ASSERT_EQ(1, SucceededPdmNodes.Size());
  EXPECT_TRUE(KDNIPdmNode_var(SucceededPdmNodes[1]) == Node("DT"));
  EXPECT_EQ(1, Ids.Size());
  EXPECT_EQ(0, spMgr->GetSuccessfullyUpdatedPsnNodesPtr()->Size());
  EXPECT_EQ("false", NewVersionMark());
  EXPECT_EQ((std::vector<std::string>{"ERROR File T.xls could not be uploaded.", "ERROR disk full",
                                      "INFORMATION File T.xls uploaded."}),
            DesignTableMessages());
  EXPECT_EQ(std::string::npos, InfoList().find("T.xls")) << InfoList();

  // A design table the transfer left out is told on the part's own
  // messages, like any skipped file; its design-table messages stay.
  CATListValKDNCftResultMessage Skipped;
  Skipped.Append(KDNCftResultMessage("DT", "T.xls", "SKIPPED", "Site.FileUnchanged"));
  ASSERT_EQ("ok", Outcome(pMgr->ProcessUploadResult(Skipped, spMgr->GetSuccessfullyUpdatedPsnNodesPtr(),
                                                    &SucceededPdmNodes, nullptr, nullptr)));
  EXPECT_EQ(0, SucceededPdmNodes.Size());
  EXPECT_EQ(3u, DesignTableMessages().size());
  CATListValKDNPdmMessage PartMessages;
  ASSERT_EQ(S_OK, spIPsnNodeOnA->GetMessagesFromPdm(&PartMessages));
  ASSERT_EQ(1, PartMessages.Size());
  EXPECT_EQ("INFORMATION File T.xls was not uploaded: the file-transfer program left it out.",
            PartMessages[1].MessageType().ConvertToStdString() + " " + PartMessages[1].Message().ConvertToStdString());
  spMgr = NULL_var;
}

// The run of a part whose dirty design table PDM holds under a file the
// session never registered: the part goes up alone, and the information
// list names the design table whose changes stayed in CATIA.
TEST_F(UpdTaskDesignTables, ASheetWithoutAKnownPdmFileIsLeftOutAndTheUserIsTold) {
  Session({{"NativeFileAttribute", "native_file"},
           {"DeleteOrphanFilesAtUpdate", "false"},
           {"UseDesignTables", "true"},
           {"CatiaDesignTableRelType", "DTRel"},
           {"CATDesignTableType", "DesignTable"}});
  Pdm("FA (CATPart file A.CATPart, pn=A, KdnHasFile=true, KdnIsEditAllowed=true, @generation=2)\n"
      "DT (DesignTable file T.xls, KdnHasFile=true, KdnIsEditAllowed=true)\n"
      "FA -[DTRel]-> DT\n");
  CATIProduct_var spA = Catia("A.CATPart\n");
  ASSERT_TRUE(!!spA);
  ASSERT_EQ("ok", Outcome(g_KDNLoadManager.AddCatiaFilePdmItem(Node("FA"), &spA, spA->GetPartNumber(),
                                                              KDNIPdmNode_var(), nullptr)));
  ASSERT_EQ(S_OK, CATKnowledgeModel::AddDesignTable(spA, CATKnowledgeModel::NewDesignTable("T", Sheet("T.xls").c_str())));
  CATDocument* pDocument = Modify("A.CATPart");
  ASSERT_TRUE(pDocument != nullptr);
  ASSERT_TRUE(CATIEditor_var(pDocument)->GetEditor()->CreateDefaultWindow());

  KDNIUpdatePdmMgr_var spMgr;
  ASSERT_EQ("ok", Outcome(KDNUserInterfaceUtil::CreateUpdatePdmMgr(&spMgr, nullptr, spA, FALSE, TRUE,
                                                                  KDNIPdmUpdCtx_var(), KDNIPdmUpdCtx_var())));
  EXPECT_EQ("ok", Outcome(spMgr->Execute())) << InfoList();
  EXPECT_EQ((std::vector<std::vector<std::string>>{{"A.CATPart"}}), Uploads());
  const std::string Text = InfoList();
  EXPECT_NE(std::string::npos,
            Text.find("The design table \"T.xls\" was not uploaded: no PDM file is known for it. Its changes stay in "
                      "CATIA only."))
      << Text;
  spMgr = NULL_var;
}

}  // namespace

namespace {

// The version check of a run whose part carries a modified design table: a
// design table PDM records for a newer release than the running CATIA is
// named in the question, and the user's No stops the update; one recorded
// for an older release is not a reason to ask.
class UpdTaskDesignTableVersions : public UpdTaskDesignTables {
 protected:
  std::string MoreSchema() const override {
    return UpdTaskDesignTables::MoreSchema() + "<checkAuthoringToolVersion value=\"true\"/>";
  }
  void TearDown() override {
    KDNGlobVarsUtil::SetCatiaInformation(5, 0, 0, 0, "");
    CATDlgNotifyDriver::Reset();
    UpdTaskDesignTables::TearDown();
  }
};

TEST_F(UpdTaskDesignTableVersions, ADesignTableOfANewerReleaseIsNamedInTheQuestion) {
  KDNIUpdatePdmMgr_var spMgr;
  KDNEUpdatePdmMgrOnUpdPdmMgr* pMgr = nullptr;
  ASSERT_NO_FATAL_FAILURE(
      PartWithModifiedDesignTable({{"AuthoringToolVersionAttr", "KdnCatiaRelease"}}, "true", false, &spMgr, &pMgr));
  KDNGlobVarsUtil::SetCatiaInformation(5, 36, 0, 0, "");
  ASSERT_EQ(S_OK, KDNINodeAttributes_var(Node("FA"))->SetStringAttributeValue("KdnCatiaRelease", "V5R36"));
  struct Row {
    const char* pcRecorded;
    bool bAsked;
  };
  for (const Row& Case : {Row{"V5R40", true}, Row{"V5R30", false}}) {
    SCOPED_TRACE(Case.pcRecorded);
    ASSERT_EQ(S_OK, KDNINodeAttributes_var(Node("DT"))->SetStringAttributeValue("KdnCatiaRelease", Case.pcRecorded));
    (void)CATDlgNotifyDriver::TakeShownBoxes();
    CATDlgNotifyDriver::QueueAnswer(CATDlgNotifyDriver::No);
    CATBoolean bAbort = FALSE;
    EXPECT_EQ("ok", Outcome(pMgr->CheckAuthoringToolVersionOfFiles(FALSE, &bAbort))) << InfoList();
    const std::vector<CATDlgNotifyDriver::Box> Shown = CATDlgNotifyDriver::TakeShownBoxes();
    ASSERT_EQ(Case.bAsked ? 1u : 0u, Shown.size());
    EXPECT_EQ(Case.bAsked, bAbort != 0);
    if (!Shown.empty()) {
      const std::string Text = Shown[0].text.ConvertToStdString();
      EXPECT_NE(std::string::npos, Text.find("T.xls")) << Text;
      EXPECT_EQ(std::string::npos, Text.find("A.CATPart")) << Text;
    }
    CATDlgNotifyDriver::Reset();
  }
  spMgr = NULL_var;
}

}  // namespace

namespace {

// A run without writable documents goes on for the modified design tables
// of its read-only parts only when PDM lets the user edit one of them; a
// session without design tables answers no, whatever the caller held.
TEST_F(UpdTaskDesignTables, AReadOnlyPartsModifiedDesignTableCountsWhenItMayBeEdited) {
  KDNIUpdatePdmMgr_var spMgr;
  KDNEUpdatePdmMgrOnUpdPdmMgr* pMgr = nullptr;
  ASSERT_NO_FATAL_FAILURE(PartWithModifiedDesignTable({}, "false", true, &spMgr, &pMgr));

  struct Row {
    const char* pcEditAllowed;
    CATBoolean bBefore;
    CATBoolean bAfter;
  };
  for (const Row& Case : {Row{"true", FALSE, TRUE}, Row{"false", FALSE, FALSE}, Row{"false", 7, 7}}) {
    SCOPED_TRACE(Case.pcEditAllowed);
    ASSERT_EQ(S_OK, Node("DT")->SetKdnInfoAttr("KdnIsEditAllowed", Case.pcEditAllowed));
    CATBoolean bHas = Case.bBefore;
    EXPECT_EQ("ok", Outcome(pMgr->CheckForModifiedDesignTablesOfReadonlyPsnNodes(&bHas)));
    EXPECT_EQ(Case.bAfter, bHas);
  }
  EXPECT_EQ(kdn_test::kAssertionFailed + "pbHasModifiedDesignTables != NULL",
            Outcome(pMgr->CheckForModifiedDesignTablesOfReadonlyPsnNodes(nullptr)));

  Session({{"NativeFileAttribute", "native_file"}});
  CATBoolean bHas = TRUE;
  EXPECT_EQ("ok", Outcome(pMgr->CheckForModifiedDesignTablesOfReadonlyPsnNodes(&bHas)));
  EXPECT_FALSE(bHas) << "no design tables in the session";
  spMgr = NULL_var;
}

// The whole task on a part whose modified design table goes up: the sheet's
// copy in the exchange folder is what the part points to, and the part is
// saved once more after the copy was made, so that the file the upload sends
// names the copy and not the sheet outside the exchange folder.
class UpdTaskDesignTablesBatch : public UpdTaskDesignTables {
 protected:
  bool Batch() const override { return true; }
};

TEST_F(UpdTaskDesignTablesBatch, ThePartIsSavedAgainPointingToItsDesignTablesCopy) {
  KDNIUpdatePdmMgr_var spMgr;
  KDNEUpdatePdmMgrOnUpdPdmMgr* pMgr = nullptr;
  ASSERT_NO_FATAL_FAILURE(PartWithModifiedDesignTable({}, "true", false, &spMgr, &pMgr));
  CATDocument* pA = nullptr;
  ASSERT_EQ(S_OK, CATDocumentServices::GetDocumentInSession(ExMapFile("A.CATPart").c_str(), pA));
  ASSERT_NE(nullptr, pA);
  const std::string SheetPath = m_pPeer->PeerFolder() + "/sheets/T.xls";
  pA->AddLink("DesignTable", SheetPath.c_str());
  pA->SetDirty(TRUE);

  (void)spMgr->PerformTask(nullptr, nullptr);
  m_pPeer->WaitForRuns();
  ASSERT_TRUE(std::filesystem::exists(ExMapFile("T.xls"))) << InfoList();
  std::ifstream In(ExMapFile("A.CATPart"), std::ios::binary);
  const std::string Saved((std::istreambuf_iterator<char>(In)), std::istreambuf_iterator<char>());
  EXPECT_NE(std::string::npos, Saved.find("link\tDesignTable\tT.xls\n")) << Saved;
  EXPECT_EQ(std::string::npos, Saved.find("sheets")) << Saved;
  spMgr = NULL_var;
}

}  // namespace
