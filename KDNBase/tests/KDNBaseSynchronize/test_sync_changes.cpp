// Change detection: the child product node's rules, the main node's
// synchronisation reasons, the part's entry, and the record of files for
// the server's post-processing.

#include <memory>
#include <vector>

#include "KDNLoadManager.h"
#include "KDNPdmSessionUtil.h"
#include "KDNSyncPostProcFiles.h"
#include "KDNSynchronizePartState.h"
#include "KDNTraceUtil.h"
#include "SyncCheckTestSupport.h"
#include "SyncNodesFakes.h"
#include "SyncStateTestAccess.h"

using SyncChanges = SyncCheckTest;

// The file's removal hangs on the missing product alone. The BOM flag only picks the removal text,
// from the part or from the parent file object. No file record is set here, so the rows run on the
// one the node starts with.
TEST_F(SyncChanges, AChildNodeWithoutProductLeavesThePartOrItsParentFile) {
  const CATIProduct_var spBolt = SyncCheckProduct::Make("Bolt");
  struct Row {
    const char* pcWhat;
    unsigned char bBom;
    bool bProduct;
    bool bNeeded;
    const char* pcText;  // followed by the file record's description and ")"
  } Rows[] = {
      {"removed, BOM", TRUE, false, true, "RemovePdmFileObjectFromPart ("},
      {"removed, non-BOM", FALSE, false, true, "RemovePdmFileObjectFromParentFileObject ("},
      {"present, BOM", TRUE, true, false, nullptr},
      {"present, non-BOM", FALSE, true, false, nullptr},
  };
  for (const Row& row : Rows) {
    SCOPED_TRACE(row.pcWhat);
    const SyncCheckChildNode Node(row.bBom, row.bProduct ? spBolt : CATIProduct_var());
    CATListValCATUnicodeString Actions;
    // The list already holds an entry, so the comparison below shows that the check appends to the
    // caller's list and does not clear it. For the removed BOM row the joined result is "earlier
    // text | RemovePdmFileObjectFromPart (" plus the record's description and ")".
    Actions.Append("earlier text");
    // 7 is neither TRUE nor FALSE, so the comparison of bCreate with FALSE fails if the check
    // returns without writing the flag.
    unsigned char bNeeded = 7, bCreate = 7;
    ASSERT_EQ("ok", Outcome(Node.NeedsPdmUpdate(&bNeeded, &Actions, &bCreate, NULL)));
    EXPECT_EQ(row.bNeeded, bNeeded == TRUE);
    EXPECT_EQ(FALSE, bCreate);
    // The description is asked from the node's own file record instead of being written out, so
    // the test fixes the action's name and its brackets but not the form of the description. The
    // leading " | " is the separator that Texts puts between two entries.
    const std::string Expected = row.pcText
                                     ? std::string(" | ") + row.pcText +
                                           Node.FileRecord().GetPdmNodeDescriptionString().ConvertToStdString() + ")"
                                     : std::string();
    EXPECT_EQ("earlier text" + Expected, Texts(Actions));
    // Without a list the flags are the same.
    bNeeded = 7;
    ASSERT_EQ("ok", Outcome(Node.NeedsPdmUpdate(&bNeeded, NULL, NULL, NULL)));
    EXPECT_EQ(row.bNeeded, bNeeded == TRUE);
  }
  const SyncCheckChildNode Node(TRUE, spBolt);
  // Of the four outputs the needed flag is the required one: the call in the loop passed NULL for
  // the list and the create flag and succeeded, while NULL in the first place fails with the text
  // of the assertion.
  EXPECT_EQ(kdn_test::kAssertionFailed + "pbNeedsPdmUpdate != NULL",
            Outcome(Node.NeedsPdmUpdate(NULL, NULL, NULL, NULL)));
}

TEST_F(SyncChanges, AChildFileNotInPdmIsCreatedUnderThePartOrItsParentFile) {
  const CATIProduct_var spBolt = SyncCheckProduct::Make("Bolt");
  for (const unsigned char bBom : {TRUE, FALSE}) {
    SCOPED_TRACE(int(bBom));
    SyncCheckChildNode Node(bBom, spBolt);
    // The result is kept because it is judged twice: E_NOTIMPL skips the test, and any other
    // failure must still fail it in the assertion after the skip.
    const HRESULT hrSet = Node.SetFileRecord(KDN_PDM_STATUS_NOT_IN_PDM, "CATPart");
    kdn_test::ForgetError(hrSet);
    if (hrSet == E_NOTIMPL) GTEST_SKIP() << "the records' status rules are not in this build";
    ASSERT_EQ("ok", Outcome(hrSet));
    CATListValCATUnicodeString Actions;
    unsigned char bNeeded = 7, bCreate = 7;
    ASSERT_EQ("ok", Outcome(Node.NeedsPdmUpdate(&bNeeded, &Actions, &bCreate, NULL)));
    EXPECT_EQ(TRUE, bNeeded);
    EXPECT_EQ(TRUE, bCreate);
    // The first brackets hold the class given to SetFileRecord, the second the product's name.
    // Creating the file raises both flags, unlike the removal above, which needs an update but
    // leaves bCreate FALSE.
    EXPECT_EQ(bBom ? "CreatePdmFileObjectAndRelateToPart (CATPart)/(Bolt)"
                   : "CreatePdmFileObjectAndRelateToParentFileObject (CATPart)/(Bolt)",
              Texts(Actions));
  }
}

// A child whose file object exists: a relation to be moved, a file not
// related to the part (in BOM mode), and a file that is an auxiliary file of
// the part, modified or to be synchronised.
TEST_F(SyncChanges, TheRulesOfAChildWhoseFileExists) {
  // The rows go from the relation rules of a plain file to those of an auxiliary file and then to
  // new design tables. Being auxiliary suspends the relation rule: the unchanged auxiliary file is
  // also NOT_RELATED_TO_PART in BOM mode and yet needs nothing. A relation to be moved and an
  // auxiliary file to be synchronised need the update without adding a text, so a caller has to
  // read the flag and may not conclude from an empty list that nothing is to be done.
  struct Row {
    const char* pcWhat;
    unsigned char bBom;
    const char* pcFileInfo;
    KDNPdmStatus RelStatus;
    bool bAuxFile;
    bool bDirty;
    bool bSyncIsNecessary;
    int iNewVersion;  // the file's "KdnCreateNewVersion": -1 absent
    bool bNeeded;
    const char* pcTexts;
    bool bNewDesignTable = false;  // the document holds a design table PDM does not know
  } Rows[] = {
      {"related to the part", TRUE, "RELATED_TO_PART", KDN_PDM_STATUS_EXISTING, false, false, false, -1, false, ""},
      {"relation to the part to be removed", TRUE, "REMOVE_PART_TO_FILE_RELATION", KDN_PDM_STATUS_EXISTING, false,
       false, false, -1, false, ""},
      {"not related to the part", TRUE, "NOT_RELATED_TO_PART", KDN_PDM_STATUS_EXISTING, false, false, false, -1, true,
       "RelatePdmFileObjectToPart (Object F-B)"},
      {"not related, non-BOM", FALSE, "NOT_RELATED_TO_PART", KDN_PDM_STATUS_EXISTING, false, false, false, -1, false,
       ""},
      {"relation to be moved", TRUE, "RELATED_TO_PART", KDN_PDM_STATUS_TO_BE_MOVED, false, false, false, -1, true, ""},
      {"relation to be moved, non-BOM", FALSE, "", KDN_PDM_STATUS_TO_BE_MOVED, false, false, false, -1, true, ""},
      {"modified auxiliary file, new version", TRUE, "NOT_RELATED_TO_PART", KDN_PDM_STATUS_EXISTING, true, true, false,
       1, true, "CreateNewVersionOfPdmFileObject (CAD Part)/(Bolt)"},
      {"modified auxiliary file, no new version", TRUE, "NOT_RELATED_TO_PART", KDN_PDM_STATUS_EXISTING, true, true,
       true, 0, false, ""},
      {"auxiliary file to be synchronised", TRUE, "NOT_RELATED_TO_PART", KDN_PDM_STATUS_EXISTING, true, false, true,
       -1, true, ""},
      {"unchanged auxiliary file", TRUE, "NOT_RELATED_TO_PART", KDN_PDM_STATUS_EXISTING, true, false, false, 1, false,
       ""},
      // The design tables are looked at for a modified auxiliary file only.
      {"modified auxiliary file, a new design table", TRUE, "NOT_RELATED_TO_PART", KDN_PDM_STATUS_EXISTING, true,
       true, false, 0, true, "NewDesignTables (1)", true},
      {"auxiliary file to be synchronised, a new design table", TRUE, "NOT_RELATED_TO_PART",
       KDN_PDM_STATUS_EXISTING, true, false, true, -1, true, "", true},
      {"unchanged auxiliary file, a new design table", TRUE, "NOT_RELATED_TO_PART", KDN_PDM_STATUS_EXISTING, true,
       false, false, 1, false, "", true},
      {"file not related to the part, a new design table", TRUE, "NOT_RELATED_TO_PART", KDN_PDM_STATUS_EXISTING,
       false, true, false, -1, true, "RelatePdmFileObjectToPart (Object F-B)", true},
  };
  // The attributes are dropped before the design-table settings are stored and again after the
  // loop, so the rows do not depend on an earlier test and later tests do not inherit the
  // settings.
  KDNPdmSessionUtil::RemoveAllPdmSessionAttributes();
  ASSERT_EQ(S_OK, KDNStoreSession({{"UseDesignTables", "true"},
                                   {"CatiaDesignTableRelType", "DT Rel"},
                                   {"CATDesignTableType", "CAD DesignTable"}}));
  // One file on disk serves the whole table. The rows with bNewDesignTable add its path to their
  // product as a design table, and the other rows leave the product without one.
  WriteExMapFile("Bolt.xls", "sheet");
  for (const Row& row : Rows) {
    SCOPED_TRACE(row.pcWhat);
    // The raw pointer is only a way to the fake's fields. The handler returned by Make holds the
    // object, so both belong to the same row.
    SyncCheckProduct* pBolt = nullptr;
    const CATIProduct_var spBolt = SyncCheckDocProduct::Make("Bolt", &pBolt);
    pBolt->m_bDirty = row.bDirty;
    pBolt->m_bSyncIsNecessary = row.bSyncIsNecessary;
    if (row.bNewDesignTable) {
      pBolt->m_pcPsnNodeType = "CATPart";
      pBolt->AddTable(ExMapFile("Bolt.xls").string());
    }
    SyncNdObj* pFile = nullptr;
    const KDNIPdmNode_var spFile = SyncNdObj::Make("F-B", "CAD Part", &pFile);
    pFile->m_iCreateNewVersion = row.iNewVersion;
    // The file carries the same part number as the product, "Bolt", so the two records agree. The
    // attribute's name is asked from the session utility because it is not fixed in the test.
    pFile->m_KdnInfo[KDNPdmSessionUtil::GetCatiaPartNumberAttr().ConvertToStdString()] = "Bolt";
    SyncCheckChildNode Node(row.bBom, spBolt);
    ASSERT_EQ("ok", Outcome(Node.SetFileRecord(KDN_PDM_STATUS_EXISTING, "CAD Part", row.pcFileInfo, spFile)));
    const KDNIPdmNode_var spRel = SyncNdObj::Make("R-B", "Doc Structure");
    // The relation record is set in each row, also where the relation plays no part, so that
    // RelStatus is the one thing that tells the "to be moved" rows from the others.
    ASSERT_EQ("ok", Outcome(Node.SetRelRecord(row.RelStatus, "Doc Structure", spRel)));
    if (row.bAuxFile) ASSERT_EQ(S_OK, g_KDNLoadManager.SetPsnReferenceIsAuxFile(spBolt, TRUE, "", FALSE));
    CATListValCATUnicodeString Actions;
    unsigned char bNeeded = 7, bCreate = 7;
    const HRESULT hr = Node.NeedsPdmUpdate(&bNeeded, &Actions, &bCreate, NULL);
    // The auxiliary-file mark lives in the global load manager and outlasts the row. It is removed
    // before the result is asserted, because a failing ASSERT leaves the test function at once and
    // would carry the mark into the tests that follow.
    g_KDNLoadManager.CleanAllHashtables();
    ASSERT_EQ("ok", Outcome(hr));
    EXPECT_EQ(row.bNeeded, bNeeded == TRUE);
    EXPECT_EQ(FALSE, bCreate);
    EXPECT_EQ(row.pcTexts, Texts(Actions));
  }
  KDNPdmSessionUtil::RemoveAllPdmSessionAttributes();
}

TEST_F(SyncChanges, AMainNodeNotInPdmCreatesThePartAndItsFile) {
  if (!MainNodeIsBuilt()) GTEST_SKIP() << "the main node's child-structure comparison is not in this build";
  const CATIProduct_var spFrame = SyncCheckProduct::Make("Frame");
  // The expected texts name the product by the string the trace utility gives for it, so the test
  // asks for that string and stays right whatever its form is.
  const std::string Label = KDNTraceUtil::GetNodeString(CATBaseUnknown_var(spFrame)).ConvertToStdString();
  // The part comes before its file in BOM mode. Leaving out the non-BOM actions drops the file's
  // text but keeps the part's, so both flags stay TRUE for a BOM node. A non-BOM node has only the
  // file action, so nothing is left for it and both flags become FALSE.
  struct Row {
    const char* pcWhat;
    unsigned char bBom;
    unsigned char bIncludeNonBomActions;
    std::string Texts;
  } Rows[] = {
      {"BOM", TRUE, TRUE, "CreatePdmObject (Part) | CreatePdmFileObjectAndRelateToPart (CATProduct)/(" + Label + ")"},
      {"BOM actions only", TRUE, FALSE, "CreatePdmObject (Part)"},
      {"non-BOM", FALSE, TRUE, "CreatePdmFileObject (CATProduct)/(" + Label + ")"},
      {"non-BOM, BOM actions only", FALSE, FALSE, ""},
  };
  for (const Row& row : Rows) {
    SCOPED_TRACE(row.pcWhat);
    SyncCheckMainNode Node(KDNIPdmUpdCtx_var(), row.bBom, spFrame);
    const HRESULT hrSet = Node.SetRecords(KDN_PDM_STATUS_NOT_IN_PDM, "Part", KDN_PDM_STATUS_NOT_IN_PDM, "CATProduct");
    kdn_test::ForgetError(hrSet);
    if (hrSet == E_NOTIMPL) GTEST_SKIP() << "the records' status rules are not in this build";
    ASSERT_EQ("ok", Outcome(hrSet));
    CATListValCATUnicodeString Actions;
    unsigned char bNeeded = 7, bIgnored = 7, bCreate = 7;
    ASSERT_EQ("ok", Outcome(Node.NeedsPdmUpdate(row.bIncludeNonBomActions, &bNeeded, &Actions, &bIgnored, &bCreate)));
    // One value serves both flags because each action in this table creates an object: where there
    // is a text, an update is needed and something is created, and with no text neither holds.
    const bool bExpected = !row.Texts.empty();
    EXPECT_EQ(bExpected, bNeeded == TRUE);
    EXPECT_EQ(bExpected, bCreate == TRUE);
    EXPECT_EQ(row.Texts, Texts(Actions));
  }
}

TEST_F(SyncChanges, TheModificationTestOfAProductNodeIsItsDocumentsDirtyFlag) {
  SyncCheckProduct* pBolt = nullptr;
  const CATIProduct_var spBolt = SyncCheckProduct::Make("Bolt", &pBolt);
  const SyncCheckChildNode Node(FALSE, spBolt);
  unsigned char bModified = 7;
  ASSERT_EQ("ok", Outcome(Node.IsModifiedInKdnSession(&bModified)));
  EXPECT_EQ(FALSE, bModified);
  // The node was built while the document was unmodified and is not built again. A TRUE from the
  // second call therefore shows that the flag is read from the product at each call and not kept
  // from the construction.
  pBolt->m_bDirty = true;
  ASSERT_EQ("ok", Outcome(Node.IsModifiedInKdnSession(&bModified)));
  EXPECT_EQ(TRUE, bModified);
  // A node without product and without document was not modified.
  const SyncCheckChildNode Removed(FALSE, CATIProduct_var());
  // The flag still holds TRUE from the call before, so it is reset to a value that is neither
  // answer before the node without product is asked.
  bModified = 7;
  const HRESULT hr = Removed.IsModifiedInKdnSession(&bModified);
  if (hr == E_NOTIMPL) GTEST_SKIP() << "the node's document lookup is not in this build";
  ASSERT_EQ("ok", Outcome(hr));
  EXPECT_EQ(FALSE, bModified);
  EXPECT_EQ(kdn_test::kAssertionFailed + "pbIsModified != NULL", Outcome(Node.IsModifiedInKdnSession(NULL)));
}

TEST_F(SyncChanges, TheMainNodesSynchronisationReasonsNameTheFile) {
  if (!MainNodeIsBuilt()) GTEST_SKIP() << "the main node's child-structure comparison is not in this build";
  // The reasons are bits: 1 is the duplicate, 2 the as-saved to current, and 3 both, whose names
  // are joined by "|". Bit 2 alone needs the update silently, but is named when bit 1 is set too.
  // The first brackets, where other texts show the file's class, are empty because these nodes get
  // no file record.
  struct Row {
    const char* pcWhat;
    bool bDirty;
    bool bSync;
    unsigned int uiReasons;
    unsigned char bIncludeNonBomActions;
    bool bNeeded;
    const char* pcTexts;
  } Rows[] = {
      {"duplicate", false, true, 1, TRUE, true, "KDN_SYNC_REASON_DUPLICATE()/(Bolt)"},
      {"as-saved to current alone", false, true, 2, TRUE, true, ""},
      {"both reasons", false, true, 3, TRUE, true,
       "KDN_SYNC_REASON_DUPLICATE|KDN_SYNC_REASON_UPD_AS_SAVED_TO_CURRENT()/(Bolt)"},
      // Dirty: only the new-version rule applies, and the file needs none.
      {"dirty and sync-necessary", true, true, 1, TRUE, false, ""},
      {"BOM actions only", false, true, 1, FALSE, false, ""},
      {"nothing", false, false, 0, TRUE, false, ""},
  };
  for (const Row& row : Rows) {
    SCOPED_TRACE(row.pcWhat);
    SyncCheckProduct* pBolt = nullptr;
    const CATIProduct_var spBolt = SyncCheckProduct::Make("Bolt", &pBolt);
    pBolt->m_bDirty = row.bDirty;
    pBolt->m_bSyncIsNecessary = row.bSync;
    pBolt->m_uiSyncReasons = row.uiReasons;
    const SyncCheckMainNode Node(KDNIPdmUpdCtx_var(), FALSE, spBolt);
    CATListValCATUnicodeString Actions;
    unsigned char bNeeded = 7, bIgnored = 7, bCreate = 7;
    ASSERT_EQ("ok", Outcome(Node.NeedsPdmUpdate(row.bIncludeNonBomActions, &bNeeded, &Actions, &bIgnored, &bCreate)));
    EXPECT_EQ(row.bNeeded, bNeeded == TRUE);
    EXPECT_EQ(FALSE, bIgnored);
    EXPECT_EQ(FALSE, bCreate);
    EXPECT_EQ(row.pcTexts, Texts(Actions));
  }
}

TEST_F(SyncChanges, TheMainNodeCheckNeedsItsFlagAndWritesNothingIntoTheContext) {
  SyncCheckUpdCtx* pCtx = nullptr;
  const KDNIPdmUpdCtx_var spCtx = SyncCheckUpdCtx::Make(&pCtx);
  const SyncCheckMainNode Node(spCtx, FALSE, CATIProduct_var());
  unsigned char bIgnored = 7;
  const unsigned char bAll = TRUE;
  EXPECT_EQ(kdn_test::kAssertionFailed + "pbNeedsPdmUpdate != NULL",
            Outcome(Node.NeedsPdmUpdate(bAll, NULL, NULL, &bIgnored, NULL)));
  // The flag keeps its 7, so the missing pointer is refused before any output is written. A caller
  // may not expect cleared outputs after this failure.
  EXPECT_EQ(7, bIgnored);
  // A main node without product or document, its records not in PDM yet
  // nor existing, needs nothing; the check leaves the context alone.
  unsigned char bNeeded = 7;
  // The other calls leave the file id and file name to their defaults. Here both are passed, and
  // the context still has to stay untouched.
  CATUnicodeString usFileId("x"), usFileName("y");
  ASSERT_EQ("ok", Outcome(Node.NeedsPdmUpdate(bAll, &bNeeded, NULL, &bIgnored, NULL, &usFileId, &usFileName)));
  EXPECT_EQ(FALSE, bNeeded);
  EXPECT_EQ(FALSE, bIgnored);
  // m_Attrs is where the entries of KDNSyncPostProcFiles::Record show up in a later test, so an
  // empty map means that asking whether an update is needed recorded no file for the
  // post-processing.
  EXPECT_TRUE(pCtx->m_Attrs.empty());
}

TEST_F(SyncChanges, ThePartsCheckKeepsTheTextsOfTheCallersList) {
  // The state has neither a main node nor child nodes, so no rule can ask for anything, and the
  // answers below come from the part's own handling of its outputs.
  KDNSynchronizePartState State(SyncCheckUpdCtx::Make(), FALSE);
  EXPECT_EQ(kdn_test::kAssertionFailed + "pbNeedsPdmUpdate != NULL",
            Outcome(State.NeedsPdmUpdate(TRUE, NULL, NULL, NULL, FALSE)));
  CATListValCATUnicodeString Actions;
  Actions.Append("text of another part");
  // Both rounds share one list. A text added or an entry dropped in the first round would still
  // show in the second, where the non-BOM actions are included.
  for (const unsigned char bIncludeNonBomActions : {FALSE, TRUE}) {
    SCOPED_TRACE(int(bIncludeNonBomActions));
    unsigned char bNeeded = 7, bCreate = 7;
    ASSERT_EQ("ok", Outcome(State.NeedsPdmUpdate(bIncludeNonBomActions, &bNeeded, &Actions, &bCreate, FALSE)));
    EXPECT_EQ(FALSE, bNeeded);
    EXPECT_EQ(FALSE, bCreate);
    EXPECT_EQ("text of another part", Texts(Actions));
  }
}

// The part asks every child product node in its order when the caller
// includes the non-BOM actions: their texts follow one another, one node
// needing a new file object makes the part need one; the main node alone
// is asked otherwise.
TEST_F(SyncChanges, ThePartAsksEveryChildNodeInItsOrder) {
  KDNSynchronizePartState State(SyncCheckUpdCtx::Make(), FALSE);
  // This child has a product and a file not in PDM, so it asks for a creation. The one appended
  // before it below has no product and asks for a removal. The order of the two AppendChildNode
  // calls is the order the texts are expected in.
  SyncCheckChildNode* pNew = new SyncCheckChildNode(FALSE, SyncCheckProduct::Make("Bolt"));
  const HRESULT hrSet = pNew->SetFileRecord(KDN_PDM_STATUS_NOT_IN_PDM, "CATPart");
  kdn_test::ForgetError(hrSet);
  // Both nodes are handed to the state before the skip is decided, so the node made with new above
  // is not left without a holder when the test ends early.
  KDNSynchronizePartStateTestAccess::AppendChildNode(State, new SyncCheckChildNode(FALSE, CATIProduct_var()));
  KDNSynchronizePartStateTestAccess::AppendChildNode(State, pNew);
  if (hrSet == E_NOTIMPL) GTEST_SKIP() << "the records' status rules are not in this build";
  ASSERT_EQ("ok", Outcome(hrSet));
  for (const unsigned char bIncludeNonBomActions : {FALSE, TRUE}) {
    SCOPED_TRACE(int(bIncludeNonBomActions));
    CATListValCATUnicodeString Actions;
    unsigned char bNeeded = 7, bCreate = 7;
    ASSERT_EQ("ok", Outcome(State.NeedsPdmUpdate(bIncludeNonBomActions, &bNeeded, &Actions, &bCreate, TRUE)));
    // The expected flags equal the loop's own flag. With FALSE the children are not asked. With
    // TRUE both need the update, but the create flag comes from the second child alone, since a
    // removal answers FALSE for it; one child's FALSE may not overwrite another's TRUE.
    EXPECT_EQ(bIncludeNonBomActions, bNeeded);
    EXPECT_EQ(bIncludeNonBomActions, bCreate);
    const std::string Texts_ = Texts(Actions);
    if (!bIncludeNonBomActions) {
      EXPECT_EQ("", Texts_);
      continue;
    }
    // The removal text ends in the description of a file record, so the two texts are looked for
    // by their known beginnings and their positions compared. The size check then excludes further
    // entries, which a search would not notice.
    const size_t Removed = Texts_.find("RemovePdmFileObjectFromParentFileObject (");
    const size_t Created = Texts_.find("CreatePdmFileObjectAndRelateToParentFileObject (CATPart)/(Bolt)");
    ASSERT_NE(std::string::npos, Removed) << Texts_;
    ASSERT_NE(std::string::npos, Created) << Texts_;
    EXPECT_LT(Removed, Created) << Texts_;
    EXPECT_EQ(2, Actions.Size()) << Texts_;
  }

  // A main product excluded from the update answers for the part: its
  // children are not asked.
  if (!MainNodeIsBuilt()) return;
  SyncCheckProduct* pFrame = nullptr;
  const CATIProduct_var spFrame = SyncCheckProduct::Make("Frame", &pFrame);
  SyncCheckMainNode Main(KDNIPdmUpdCtx_var(), FALSE, spFrame);
  ASSERT_EQ("ok", Outcome(Main.SetFileRecord(KDN_PDM_STATUS_EXISTING, "CAD Product", "",
                                             SyncNdObj::Make("F-M", "CAD Product"))));
  KDNSynchronizePartState Excluded(SyncCheckUpdCtx::Make(), FALSE);
  KDNSynchronizePartStateTestAccess::SetMainProduct(Excluded, spFrame);
  KDNSynchronizePartStateTestAccess::SetMainNode(Excluded, Main);
  // A child without product would add its removal text if it were asked, as it did in the state
  // above. This makes the empty text below proof that the exclusion ends the check before the
  // children.
  KDNSynchronizePartStateTestAccess::AppendChildNode(Excluded, new SyncCheckChildNode(FALSE, CATIProduct_var()));
  // The exclusion is stored in the global load manager by part number, not in the state or its
  // main node. "Frame" has to match the number the main product was made with.
  ASSERT_EQ(S_OK, g_KDNLoadManager.SetIgnoreAtUpdateRefOfPartNumber("Frame", TRUE));
  CATListValCATUnicodeString Actions;
  unsigned char bNeeded = 7, bCreate = 7;
  const HRESULT hr = Excluded.NeedsPdmUpdate(TRUE, &bNeeded, &Actions, &bCreate, TRUE);
  g_KDNLoadManager.CleanAllHashtables();
  ASSERT_EQ("ok", Outcome(hr));
  EXPECT_EQ(FALSE, bNeeded);
  EXPECT_EQ("", Texts(Actions));

  // The flexible item information is asked before the main node: its text
  // and its update stay when the excluded main product ends the check.
  ASSERT_EQ(S_OK, KDNStoreSession({{"ClaimedIsNewGenAttr", "IsNew"}}));
  // The modified document is what the flexible item information answers to, and the attribute
  // stored above switches that information on.
  pFrame->m_bDirty = true;
  // The exclusion has to be set again because cleaning the tables after the first check removed
  // it.
  ASSERT_EQ(S_OK, g_KDNLoadManager.SetIgnoreAtUpdateRefOfPartNumber("Frame", TRUE));
  CATListValCATUnicodeString FlexActions;
  bNeeded = 7;
  bCreate = 7;
  const HRESULT hrFlex = Excluded.NeedsPdmUpdate(TRUE, &bNeeded, &FlexActions, &bCreate, TRUE);
  g_KDNLoadManager.CleanAllHashtables();
  ASSERT_EQ("ok", Outcome(hrFlex));
  // The update is needed although the main product is excluded, and the removed child still adds
  // no text: the exclusion stops what comes after it but does not take back what was already
  // found.
  EXPECT_EQ(TRUE, bNeeded);
  EXPECT_EQ(FALSE, bCreate);
  EXPECT_EQ("PdmUpdBecauseCustomItemInfoMethodIsSet", Texts(FlexActions));
}

// With flexible item information a part whose child was modified in the
// session needs an update, named by its own text, even where no node rule
// asks for one; without it, or with nothing modified, nothing is needed.
TEST_F(SyncChanges, AModifiedChildNeedsAnUpdateWhenTheSessionGivesFlexibleItemInformation) {
  // The first two rows differ only in whether the non-BOM actions are included and give the same
  // answer, so this rule looks at the children even when their own rules are not asked. The last
  // row has the same modified child and no text at all, which shows that the text of the first row
  // does not come from the child node itself.
  struct Row {
    const char* pcWhat;
    bool bFlexible;
    bool bDirty;
    unsigned char bIncludeNonBomActions;
    bool bNeeded;
    const char* pcTexts;
  } Rows[] = {
      {"flexible, child modified", true, true, TRUE, true, "PdmUpdBecauseCustomItemInfoMethodIsSet"},
      {"flexible, child modified, main node only", true, true, FALSE, true, "PdmUpdBecauseCustomItemInfoMethodIsSet"},
      {"flexible, nothing modified", true, false, TRUE, false, ""},
      {"no flexible item information", false, true, TRUE, false, ""},
  };
  for (const Row& row : Rows) {
    SCOPED_TRACE(row.pcWhat);
    // An empty attribute switches the information off.
    ASSERT_EQ(S_OK, KDNStoreSession({{"ClaimedIsNewGenAttr", row.bFlexible ? "IsNew" : ""}}));
    // This makes sure the stored attribute really has the wanted effect before the rule is
    // checked, since a row that needs nothing would otherwise also pass with the switch in the
    // wrong position. The conditional turns the CATIA flag into a bool for the comparison.
    ASSERT_EQ(row.bFlexible, KDNPdmSessionUtil::FlexibleItemInfoIsSwitchedOn() ? true : false);
    SyncCheckProduct* pBolt = nullptr;
    const CATIProduct_var spBolt = SyncCheckProduct::Make("Bolt", &pBolt);
    pBolt->m_bDirty = row.bDirty;
    KDNSynchronizePartState State(SyncCheckUpdCtx::Make(), FALSE);
    KDNSynchronizePartStateTestAccess::AppendChildNode(State, new SyncCheckChildNode(FALSE, spBolt));
    CATListValCATUnicodeString Actions;
    unsigned char bNeeded = 7, bCreate = 7;
    ASSERT_EQ("ok", Outcome(State.NeedsPdmUpdate(row.bIncludeNonBomActions, &bNeeded, &Actions, &bCreate, FALSE)));
    EXPECT_EQ(row.bNeeded, bNeeded == TRUE);
    EXPECT_EQ(FALSE, bCreate);
    EXPECT_EQ(row.pcTexts, Texts(Actions));
  }
}

TEST_F(SyncChanges, FilesForThePostProcessingAreRecordedOnceByTheirExactKey) {
  SyncCheckUpdCtx* pCtx = nullptr;
  const KDNIPdmUpdCtx_var spCtx = SyncCheckUpdCtx::Make(&pCtx);
  EXPECT_FALSE(KDNSyncPostProcFiles::IsRecorded(spCtx, "F12"));
  KDNSyncPostProcFiles::Record(spCtx, "F12", "Frame.CATProduct");
  // The first record raises the flag for the server and starts two lists, one of keys and one of
  // names.
  EXPECT_EQ("true", pCtx->m_Attrs["PostProcUpdateNeeded"]);
  EXPECT_EQ("F12", pCtx->m_Attrs["UpdatedFileIds"]);
  EXPECT_EQ("Frame.CATProduct", pCtx->m_Attrs["UpdatedFileNames"]);
  // A key inside a recorded one is a file of its own.
  EXPECT_FALSE(KDNSyncPostProcFiles::IsRecorded(spCtx, "F1"));
  // "F1" begins the recorded "F12" and "2" ends it, so a plain substring search would report both
  // as recorded. The keys have to be compared as whole entries between the separators.
  EXPECT_FALSE(KDNSyncPostProcFiles::IsRecorded(spCtx, "2"));
  KDNSyncPostProcFiles::Record(spCtx, "F1", "Arm.CATProduct");
  // Recording "F12" a second time must leave both lists alone. They run in parallel: the first
  // name belongs to the first key and the second to the second, so an entry added to only one of
  // them would shift the pairs.
  KDNSyncPostProcFiles::Record(spCtx, "F12", "Frame.CATProduct");
  EXPECT_EQ("F12|F1", pCtx->m_Attrs["UpdatedFileIds"]);
  EXPECT_EQ("Frame.CATProduct|Arm.CATProduct", pCtx->m_Attrs["UpdatedFileNames"]);
  EXPECT_TRUE(KDNSyncPostProcFiles::IsRecorded(spCtx, "F1"));
  EXPECT_TRUE(KDNSyncPostProcFiles::IsRecorded(spCtx, "F12"));
  // Nothing without context or key.
  KDNSyncPostProcFiles::Record(KDNIPdmUpdCtx_var(), "F3", "X.CATProduct");
  // An empty key is refused because it would otherwise add an empty entry to the list, as in
  // "F12|F1|".
  KDNSyncPostProcFiles::Record(spCtx, "", "X.CATProduct");
  EXPECT_EQ("F12|F1", pCtx->m_Attrs["UpdatedFileIds"]);
  // Without a context the answer is FALSE even for a key that was recorded in another one.
  EXPECT_FALSE(KDNSyncPostProcFiles::IsRecorded(KDNIPdmUpdCtx_var(), "F1"));
}

// The main node's rules in their order over a product whose CATIA file
// exists in PDM ("F-M", class "CAD Product"): a product the registry
// excludes from the update answers only that; in BOM mode the child
// structure (with the BOM texts) and the surplus instances deleted since
// load, and a file not related to the part is related to it; outside BOM
// mode the structure with the non-BOM texts, a modified document makes a
// new version of its file when PDM asks for one, and otherwise the first
// modified child document whose file PDM versions anew (or created in this
// session) does, when the main file may be edited. A design table of the
// document that PDM does not hold needs the update in BOM mode, and outside
// it when the document is modified.
TEST_F(SyncChanges, TheMainNodesRulesForAnExistingFile) {
  if (!MainNodeIsBuilt()) GTEST_SKIP() << "the main node's child-structure comparison is not in this build";
  // A child counts when it is modified and its file is either to be versioned anew or newly
  // created in this session. In {false, 1, -1}, {true, 1, -1}, {true, -1, 1} the first fails for
  // being unmodified, and the second and third both qualify. The text still appears once, because
  // one qualifying child is enough.
  struct Child {
    bool bDirty;
    int iNewVersion;     // the child file's "KdnCreateNewVersion": -1 absent
    int iNewlyCreated;   // its "KdnNewlyCreated": -1 absent
  };
  // The excluded row also has an added instance, a modified document and a file that asks for a
  // new version, each of which would need the update by itself. Its empty text and its ignored
  // flag show that the exclusion comes first. In the row with BOM actions only, the file is not
  // related to the part either, yet only the structure is reported, because relating the file
  // belongs to the non-BOM actions.
  struct Row {
    const char* pcWhat;
    unsigned char bBom;
    unsigned char bIncludeNonBomActions;
    bool bIgnoredRef;
    const char* pcFileInfo;
    // Each added and each removed instance gives a text of its own, the added ones first, worded
    // as SubPart in BOM mode and as SubStructure outside it. A deleted surplus instance needs the
    // update without a text.
    std::vector<const char*> Added, Removed, Surplus;
    bool bDirty;
    // This counts when the main document itself is modified: 1 asks for a new version of its file
    // and 0 does not, and -1 leaves the attribute absent. In the modified row with 0 a qualifying
    // child does not help either, since the children are looked at only for an unmodified main
    // document.
    int iMainNewVersion;
    // With 0 a modified child whose file is versioned anew asks for nothing, because the new
    // version would be one of the main file.
    int iMainEditAllowed;
    std::vector<Child> Children;
    bool bNeeded;
    bool bIgnored;
    const char* pcTexts;
    bool bNewDesignTable = false;  // the document holds a design table PDM does not know
  } Rows[] = {
      {"excluded from the update", FALSE, TRUE, true, "", {"Bolt.1"}, {}, {}, true, 1, 1, {}, false, true, ""},
      {"BOM, structure changed", TRUE, TRUE, false, "RELATED_TO_PART", {"Bolt.1"}, {"Nut.1"}, {}, false, -1, 1, {},
       true, false, "AddSubPartPdmRelation (Bolt.1) | RemoveSubPartPdmRelation (Nut.1)"},
      {"BOM actions only, structure changed", TRUE, FALSE, false, "NOT_RELATED_TO_PART", {"Bolt.1"}, {}, {}, false,
       -1, 1, {}, true, false, "AddSubPartPdmRelation (Bolt.1)"},
      {"BOM, a surplus instance deleted", TRUE, TRUE, false, "RELATED_TO_PART", {}, {}, {"Washer.3"}, false, -1, 1,
       {}, true, false, ""},
      {"BOM, file not related to the part", TRUE, TRUE, false, "NOT_RELATED_TO_PART", {}, {}, {}, false, -1, 1, {},
       true, false, "RelatePdmFileObjectToPart (Object F-M)"},
      {"BOM, file related", TRUE, TRUE, false, "RELATED_TO_PART", {}, {}, {}, false, -1, 1, {}, false, false, ""},
      {"BOM, relation to be removed", TRUE, TRUE, false, "REMOVE_PART_TO_FILE_RELATION", {}, {}, {}, false, -1, 1, {},
       false, false, ""},
      {"structure changed", FALSE, TRUE, false, "", {"Bolt.1"}, {"Nut.1"}, {}, false, -1, 1, {}, true, false,
       "AddSubStructurePdmRelation (Bolt.1) | RemoveSubStructurePdmRelation (Nut.1)"},
      {"modified, new version asked", FALSE, TRUE, false, "", {}, {}, {}, true, 1, 1, {{true, 1, -1}}, true, false,
       "CreateNewVersionOfPdmFileObject (CAD Product)/(Frame)"},
      {"modified, no new version", FALSE, TRUE, false, "", {}, {}, {}, true, 0, 1, {{true, 1, -1}}, false, false, ""},
      {"two modified children versioned anew", FALSE, TRUE, false, "", {}, {}, {}, false, -1, 1,
       {{false, 1, -1}, {true, 1, -1}, {true, -1, 1}}, true, false,
       "CreateNewVersion of PdmFileObject (CAD Product)/(Frame) (child node)"},
      {"a modified child created in this session", FALSE, TRUE, false, "", {}, {}, {}, false, -1, 1,
       {{true, 0, 1}}, true, false, "CreateNewVersion of PdmFileObject (CAD Product)/(Frame) (child node)"},
      {"a modified child without new version", FALSE, TRUE, false, "", {}, {}, {}, false, -1, 1, {{true, 0, 0}},
       false, false, ""},
      {"an unmodified child versioned anew", FALSE, TRUE, false, "", {}, {}, {}, false, -1, 1, {{false, 1, 1}}, false,
       false, ""},
      {"the main file may not be edited", FALSE, TRUE, false, "", {}, {}, {}, false, -1, 0, {{true, 1, -1}}, false,
       false, ""},
      {"BOM, a new design table", TRUE, TRUE, false, "RELATED_TO_PART", {}, {}, {}, false, -1, 1, {}, true, false,
       "NewDesignTables (1)", true},
      {"BOM actions only, a new design table", TRUE, FALSE, false, "RELATED_TO_PART", {}, {}, {}, false, -1, 1, {},
       false, false, "", true},
      {"modified, a new design table", FALSE, TRUE, false, "", {}, {}, {}, true, 0, 1, {}, true, false,
       "NewDesignTables (1)", true},
      {"unmodified, a new design table", FALSE, TRUE, false, "", {}, {}, {}, false, -1, 1, {}, false, false, "",
       true},
  };
  // The session's design-table switch is read once per session.
  KDNPdmSessionUtil::RemoveAllPdmSessionAttributes();
  ASSERT_EQ(S_OK, KDNStoreSession({{"UseDesignTables", "true"},
                                   {"CatiaDesignTableRelType", "DT Rel"},
                                   {"CATDesignTableType", "CAD DesignTable"}}));
  WriteExMapFile("Frame.xls", "sheet");
  for (const Row& row : Rows) {
    SCOPED_TRACE(row.pcWhat);
    SyncCheckProduct* pFrame = nullptr;
    const CATIProduct_var spFrame = SyncCheckProduct::Make("Frame", &pFrame);
    pFrame->m_bDirty = row.bDirty;
    if (row.bNewDesignTable) {
      pFrame->m_pcPsnNodeType = "CATPart";
      pFrame->AddTable(ExMapFile("Frame.xls").string());
    }
    for (const char* pc : row.Added) pFrame->m_AddedInstances.Append(pc);
    for (const char* pc : row.Removed) pFrame->m_RemovedInstances.Append(pc);
    for (const char* pc : row.Surplus) pFrame->m_DeletedSurplusInstances.Append(pc);
    for (const Child& child : row.Children) {
      SyncCheckProduct* pChild = nullptr;
      const CATIProduct_var spChild = SyncCheckProduct::Make("Leaf", &pChild);
      pChild->m_bDirty = child.bDirty;
      SyncStPdmNode* pChildFile = nullptr;
      // The version rules of a child are read from the file node attached to its product, not from
      // the product. The children share the name "Leaf" and the id "F-LEAF", so only their flags
      // tell them apart.
      pChild->m_spFile = SyncStPdmNode::Make("F-LEAF", &pChildFile);
      pChildFile->m_iCreateNewVersion = child.iNewVersion;
      pChildFile->m_iNewlyCreated = child.iNewlyCreated;
      pFrame->m_ReferenceChildren.Append(spChild);
    }
    SyncNdObj* pMainFile = nullptr;
    const KDNIPdmNode_var spMainFile = SyncNdObj::Make("F-M", "CAD Product", &pMainFile);
    pMainFile->m_iCreateNewVersion = row.iMainNewVersion;
    pMainFile->m_iEditAllowed = row.iMainEditAllowed;
    SyncCheckMainNode Node(KDNIPdmUpdCtx_var(), row.bBom, spFrame);
    ASSERT_EQ("ok", Outcome(Node.SetFileRecord(KDN_PDM_STATUS_EXISTING, "CAD Product", row.pcFileInfo, spMainFile)));
    if (row.bIgnoredRef) ASSERT_EQ(S_OK, g_KDNLoadManager.SetIgnoreAtUpdateRefOfPartNumber("Frame", TRUE));
    CATListValCATUnicodeString Actions;
    unsigned char bNeeded = 7, bIgnored = 7, bCreate = 7;
    const HRESULT hr = Node.NeedsPdmUpdate(row.bIncludeNonBomActions, &bNeeded, &Actions, &bIgnored, &bCreate);
    // The exclusion is kept by part number and each row's product is called "Frame". If it stayed,
    // the rows after the excluded one would be ignored as well, so it is removed before the
    // assertion can leave the test.
    g_KDNLoadManager.CleanAllHashtables();
    ASSERT_EQ("ok", Outcome(hr));
    EXPECT_EQ(row.bNeeded, bNeeded == TRUE);
    EXPECT_EQ(row.bIgnored, bIgnored == TRUE);
    EXPECT_EQ(FALSE, bCreate);
    EXPECT_EQ(row.pcTexts, Texts(Actions));
  }
  KDNPdmSessionUtil::RemoveAllPdmSessionAttributes();
}

// The PDM properties are left off the main product only when the flexible
// item information is the one reason to synchronise and the main file
// exists in PDM already.
TEST_F(SyncChanges, PdmPropertiesAreLeftAloneWhenOnlyTheItemInformationChanged) {
  if (!MainNodeIsBuilt()) GTEST_SKIP() << "the main node's child-structure comparison is not in this build";
  // In the first row the item information gives the one text and the file exists, so the
  // properties are left alone. The second changes only the file's status, the third only adds
  // another action, and either is enough to have them set. The last row has no reason to
  // synchronise at all and still answers TRUE: only that one reason on its own switches the
  // properties off.
  struct Row {
    const char* pcWhat;
    bool bFlexible;
    KDNPdmStatus FileStatus;
    bool bChildRemoved;  // a removed child adds an action of its own
    unsigned char bSet;
  } Rows[] = {
      {"only the item information, file in PDM", true, KDN_PDM_STATUS_EXISTING, false, FALSE},
      {"file new in this transaction", true, KDN_PDM_STATUS_NEW_IN_TRANSACTION, false, TRUE},
      {"another action as well", true, KDN_PDM_STATUS_EXISTING, true, TRUE},
      {"no flexible item information", false, KDN_PDM_STATUS_EXISTING, false, TRUE},
  };
  for (const Row& row : Rows) {
    SCOPED_TRACE(row.pcWhat);
    ASSERT_EQ(S_OK, KDNStoreSession({{"ClaimedIsNewGenAttr", row.bFlexible ? "IsNew" : ""}}));
    SyncCheckProduct* pFrame = nullptr;
    const CATIProduct_var spFrame = SyncCheckProduct::Make("Frame", &pFrame);
    pFrame->m_bDirty = true;
    SyncNdObj* pMainFile = nullptr;
    const KDNIPdmNode_var spMainFile = SyncNdObj::Make("F-M", "CAD Product", &pMainFile);
    // The main document is modified, so a file asking for a new version would add an action of its
    // own and spoil the first row. With 0 the modification counts for the item information alone.
    pMainFile->m_iCreateNewVersion = 0;
    pMainFile->m_iEditAllowed = 1;
    SyncCheckMainNode Node(KDNIPdmUpdCtx_var(), FALSE, spFrame);
    ASSERT_EQ("ok", Outcome(Node.SetFileRecord(row.FileStatus, "CAD Product", "", spMainFile)));
    KDNSynchronizePartState State(SyncCheckUpdCtx::Make(), FALSE);
    KDNSynchronizePartStateTestAccess::SetMainProduct(State, spFrame);
    KDNSynchronizePartStateTestAccess::SetMainNode(State, Node);
    // A child without product answers with the removal of its file from the parent file object,
    // which makes a second reason beside the item information.
    if (row.bChildRemoved)
      KDNSynchronizePartStateTestAccess::AppendChildNode(State, new SyncCheckChildNode(FALSE, CATIProduct_var()));
    unsigned char bSet = 7;
    ASSERT_EQ("ok", Outcome(KDNSynchronizePartStateTestAccess::CheckSetPdmProperties(State, &bSet)));
    EXPECT_EQ(row.bSet, bSet);
  }
  // The state is held by a temporary unique_ptr that lives until the end of the full expression,
  // so it still exists while the check runs and is freed afterwards.
  EXPECT_EQ(kdn_test::kAssertionFailed + "pbSetPdmPropertiesToPsnNode != NULL",
            Outcome(KDNSynchronizePartStateTestAccess::CheckSetPdmProperties(
                *std::make_unique<KDNSynchronizePartState>(SyncCheckUpdCtx::Make(), FALSE), nullptr)));
  KDNPdmSessionUtil::RemoveAllPdmSessionAttributes();
}

// A main node standing for a drawing, catalog or process document (no
// product), its part and file not in PDM: in BOM mode a drawing creates its
// part and its file related to the part, both of the session's classes; a
// catalog or a process creates no part, only its file; a drawing whose file
// exists in PDM creates no part either. Outside BOM mode each creates its
// file of its document class.
TEST_F(SyncChanges, AMainNodeOfADocumentNotInPdm) {
  if (!MainNodeIsBuilt()) GTEST_SKIP() << "the main node's child-structure comparison is not in this build";
  ASSERT_EQ(S_OK, KDNStoreSession({{"CATDrawingType", "CAD Drawing"},
                                   {"CatalogType", "CAD Catalog"},
                                   {"CATProcessType", "CAD Process"}}));
  // The lambda uses EXPECT because the fatal ASSERT macros return without a value and cannot stand
  // in a function that returns an editor. If no document was made, it returns an empty handler
  // instead of dereferencing the null pointer in SaveAs.
  const auto Editor = [this](const char* iType, const char* iFileName) {
    CATDocument* pDocument = nullptr;
    EXPECT_EQ(S_OK, CATDocumentServices::New(iType, pDocument));
    if (!pDocument) return CATIEditor_var();
    EXPECT_EQ(S_OK, CATDocumentServices::SaveAs(*pDocument, (m_ExMap / iFileName).string().c_str()));
    return CATIEditor_var(pDocument);
  };
  // The three documents are made once and shared by the rows, which differ only in the node built
  // around them.
  const CATIEditor_var spDrawing = Editor("Drawing", "D.CATDrawing"), spCatalog = Editor("Catalog", "K.catalog"),
                       spProcess = Editor("Process", "L.CATProcess");
  struct Row {
    const char* pcWhat;
    unsigned char bBom;
    // 'K' selects the catalog's editor, 'L' that of the process, and any other value the
    // drawing's. The same letter is passed on to SetEditor with the editor, so the two have to
    // agree.
    char cKind;
    bool bFileExists;
    const char* pcTexts;
  } Rows[] = {
      {"BOM drawing", TRUE, 'D', false,
       "CreatePdmObject (Part) | CreatePdmFileObjectAndRelateToPart (CAD Drawing)"},
      {"BOM drawing whose file exists", TRUE, 'D', true, ""},
      {"BOM catalog", TRUE, 'K', false, "CreatePdmFileObject (CAD Catalog)"},
      {"BOM process", TRUE, 'L', false, "CreatePdmFileObject (CAD Process)"},
      {"drawing", FALSE, 'D', false, "CreatePdmFileObject (CAD Drawing)"},
      {"catalog", FALSE, 'K', false, "CreatePdmFileObject (CAD Catalog)"},
      {"process", FALSE, 'L', false, "CreatePdmFileObject (CAD Process)"},
  };
  for (const Row& row : Rows) {
    SCOPED_TRACE(row.pcWhat);
    SyncCheckMainNode Node(KDNIPdmUpdCtx_var(), row.bBom, CATIProduct_var());
    Node.SetEditor(row.cKind, row.cKind == 'K' ? spCatalog : row.cKind == 'L' ? spProcess : spDrawing);
    // The file's class is given as an empty string, so a class in the expected text, such as "CAD
    // Drawing", can only come from the session attributes stored above.
    ASSERT_EQ("ok", Outcome(Node.SetRecords(KDN_PDM_STATUS_NOT_IN_PDM, "Part", KDN_PDM_STATUS_NOT_IN_PDM, "")));
    // This comes after SetRecords, which describes both records as not in PDM, and changes the
    // file's alone. The part is still not in PDM, so the empty text shows that the existing file
    // keeps the drawing from creating a part.
    if (row.bFileExists)
      ASSERT_EQ("ok", Outcome(Node.SetFileRecord(KDN_PDM_STATUS_EXISTING, "CAD Drawing", "", SyncNdObj::Make("F-D"))));
    CATListValCATUnicodeString Actions;
    unsigned char bNeeded = 7, bIgnored = 7, bCreate = 7;
    ASSERT_EQ("ok", Outcome(Node.NeedsPdmUpdate(TRUE, &bNeeded, &Actions, &bIgnored, &bCreate)));
    // The text is compared as a std::string because comparing the pointer with "" would compare
    // addresses, not contents.
    const bool bExpected = std::string(row.pcTexts) != "";
    EXPECT_EQ(bExpected, bNeeded == TRUE);
    EXPECT_EQ(bExpected, bCreate == TRUE);
    EXPECT_EQ(row.pcTexts, Texts(Actions));
  }
  Delete_Session("test");
}

// A main node outside the BOM structure in a session that works in BOM mode
// is checked as a BOM node when its PDM node type is a part class of the
// schema: a part not in PDM is then created, and only then.
TEST_F(SyncChanges, AMainNodeOfAPartTypeIsCheckedAsABomNode) {
  if (!MainNodeIsBuilt()) GTEST_SKIP() << "the main node's child-structure comparison is not in this build";
  ASSERT_EQ(S_OK, KDNStoreSession({{"UseBomPartStructure", "true"}}));
  // The entry makes "Assembly" a part class below "Part", while "Document" stays unknown as one.
  // It has to be added before InstallSchema is called, so that the installed schema contains it.
  m_SchemaXml.Add("<partClasses baseClassName=\"Part\"><partClassName name=\"Assembly\" canHaveSubParts=\"true\"/>"
                  "</partClasses>");
  InstallSchema();
  struct Row {
    const char* pcPdmNodeType;  // nullptr: not answered
    const char* pcTexts;
  } Rows[] = {{"Assembly", "CreatePdmObject (Part)"}, {"Document", ""}, {nullptr, ""}};
  for (const Row& row : Rows) {
    SCOPED_TRACE(row.pcPdmNodeType ? row.pcPdmNodeType : "(no type)");
    SyncCheckProduct* pFrame = nullptr;
    const CATIProduct_var spFrame = SyncCheckProduct::Make("Frame", &pFrame);
    pFrame->m_pcPdmNodeType = row.pcPdmNodeType;
    // The node is built as a non-BOM node in all three rows, so the type answered by its product
    // is the only thing that can make the check treat it as a BOM node.
    SyncCheckMainNode Node(KDNIPdmUpdCtx_var(), FALSE, spFrame);
    ASSERT_EQ("ok", Outcome(Node.SetRecords(KDN_PDM_STATUS_NOT_IN_PDM, "Part", KDN_PDM_STATUS_NOT_IN_PDM, "CAD")));
    CATListValCATUnicodeString Actions;
    unsigned char bNeeded = 7, bIgnored = 7, bCreate = 7;
    // Only the BOM actions are asked for. An ordinary non-BOM node not in PDM answers nothing to
    // this call, as an earlier test shows, so the text for "Assembly" comes from the changed
    // treatment alone. It names "Part", the class given to SetRecords, and the creation of the
    // file is left out as a non-BOM action.
    ASSERT_EQ("ok", Outcome(Node.NeedsPdmUpdate(FALSE, &bNeeded, &Actions, &bIgnored, &bCreate)));
    const bool bExpected = std::string(row.pcTexts) != "";
    EXPECT_EQ(bExpected, bNeeded == TRUE);
    EXPECT_EQ(bExpected, bCreate == TRUE);
    EXPECT_EQ(row.pcTexts, Texts(Actions));
  }
  // The table of part classes is released so that the "Assembly" entry of this test does not stay
  // in it for later ones.
  KDNSchemaUtil::ReleasePartClassesTable();
}
