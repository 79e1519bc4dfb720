// The load context: downloaded files, expansions and the small collections
// handed from one step of a load to the next.

#include <gtest/gtest.h>

#include "KDNModelContextTestFixture.h"

using kdn_test::Narrow;
using kdn_test::Outcome;

// Nodes are matched by the key that FileNode takes first; the file name plays no part. The removal
// edits the caller's list in place and keeps the order of what stays: a, b, c, d without the
// recorded b and d leaves a|c.
TEST_F(KDNContextTest, DownloadedFilesAreKnownByTheirKeyOnly) {
  KDNILoadCtx_var spCtx = LoadCtx();
  ASSERT_TRUE(!!spCtx);
  // b recorded under another name than it carries now: still downloaded.
  ASSERT_EQ(spCtx->AddToDownloadedFiles(kdn_test::ObjectList({FileNode("b", "old.CATPart"), FileNode("d", "d.CATPart")})),
            S_OK);
  CATListValCATBaseUnknown_var ToLoad = kdn_test::ObjectList(
      {FileNode("a", "a.CATPart"), FileNode("b", "new.CATPart"), FileNode("c", "c.CATPart"), FileNode("d", "d.CATPart")});
  ASSERT_EQ(spCtx->RemoveAlreadyDownloadedFiles(&ToLoad), S_OK);
  EXPECT_EQ(PdmKeys(ToLoad), "a|c");
  // An empty list is valid input and gives S_OK, not a failure.
  CATListValCATBaseUnknown_var Empty;
  EXPECT_EQ(spCtx->RemoveAlreadyDownloadedFiles(&Empty), S_OK);
  // A node without its CATIA file name stops the recording.
  EXPECT_NE(Outcome(spCtx->AddToDownloadedFiles(kdn_test::ObjectList({FileNode("e")}))), "ok");
}

// Fixes what belongs to the key of an expansion: the sources in their order, but not the
// multi-level flag. The last part, after the loop, stores twice under one key to show what is
// replaced and what stays.
TEST_F(KDNContextTest, ExpansionsAreFoundByKeyWhateverTheirLevel) {
  struct Row {
    const char* m_Name;
    // Also decides whether the row stores at all, since storing without a source is refused.
    std::vector<const char*> m_StoreSources;  // empty: nothing stored
    bool m_bStoreMulti;
    bool m_bStoreExtra;
    std::vector<const char*> m_AskSources;
    bool m_bAskMulti;
    bool m_bAskExtra;
    std::string m_Expected;  // "<outcome> <in set> <results> <extra>"
  };
  // The last row is the subtle one: the expansion is found, so the flag is 1 and r1|r2 is filled
  // in, and the call fails only afterwards, when the extra nodes are looked up. A caller can
  // therefore hold valid results together with a failed HRESULT, and its extra list has lost
  // "keep" and is empty.
  const Row Rows[] = {
      {"same key", {"A", "B"}, false, false, {"A", "B"}, false, false, "ok 1 r1|r2 -"},
      {"order of sources counts", {"A", "B"}, false, false, {"B", "A"}, false, false, "ok 0 keep -"},
      {"a multi-level question finds a single-level store", {"A"}, false, false, {"A"}, true, false, "ok 1 r1|r2 -"},
      {"never stored", {}, false, false, {"A"}, false, true, "ok 0 keep keep"},
      {"extra nodes stored and asked", {"A"}, true, true, {"A"}, false, true, "ok 1 r1|r2 x1"},
      {"extra nodes asked but not stored", {"A"}, false, false, {"A"}, false, true, "HResultFailedERR_1001 KDNHashTableUtil::Find 1 r1|r2 "},
  };
  for (const Row& r : Rows) {
    SCOPED_TRACE(r.m_Name);
    // A new context for each row, so that "never stored" can't find what an earlier row put in.
    KDNILoadCtx_var spCtx = LoadCtx();
    ASSERT_TRUE(!!spCtx);
    // An empty vector gives an empty list, which is how a row stores an expansion without extra
    // nodes.
    auto Nodes = [](const std::vector<const char*>& Keys) {
      CATListValCATBaseUnknown_var List;
      for (const char* k : Keys) List.Append(FileNode(k));
      return List;
    };
    if (!r.m_StoreSources.empty()) {
      ASSERT_EQ(spCtx->AddToExpansionSet(Nodes(r.m_StoreSources), "Rel", TRUE, "", "", r.m_bStoreMulti,
                                         Nodes({"r1", "r2"}), r.m_bStoreExtra ? Nodes({"x1"}) : Nodes({})),
                S_OK);
    }
    // Starts as TRUE so that the rows expecting 0 prove that the call writes the flag.
    CATBoolean bIsInSet = TRUE;
    // "keep" marks a list the call did not touch. On a miss both lists still hold it; on a hit the
    // results replace it rather than being appended.
    CATListValCATBaseUnknown_var Results = Nodes({"keep"}), Extra = Nodes({"keep"});
    // A null pointer for the extra nodes means they are not asked for. The first row relies on
    // this: it stored none and still gets ok, where asking would fail.
    const HRESULT hr = spCtx->IsInExpansionSet(Nodes(r.m_AskSources), "Rel", TRUE, "", "", r.m_bAskMulti, &bIsInSet,
                                               &Results, r.m_bAskExtra ? &Extra : nullptr);
    EXPECT_EQ(Outcome(hr) + " " + (bIsInSet ? "1" : "0") + " " + PdmKeys(Results) + " " +
                  (r.m_bAskExtra ? PdmKeys(Extra) : std::string("-")),
              r.m_Expected);
  }

  // Stored again under the same key: the new results replace the old ones,
  // and an empty extra list keeps the extra nodes stored before.
  KDNILoadCtx_var spCtx = LoadCtx();
  ASSERT_TRUE(!!spCtx);
  const CATListValCATBaseUnknown_var Source = kdn_test::ObjectList({FileNode("A")});
  ASSERT_EQ(spCtx->AddToExpansionSet(Source, "Rel", TRUE, "", "", FALSE,
                                     kdn_test::ObjectList({FileNode("r1"), FileNode("r2")}),
                                     kdn_test::ObjectList({FileNode("x1")})),
            S_OK);
  // The multi-level flag is TRUE here and was FALSE in the first store, yet both land under one
  // key. That is why r3 takes the place of r1|r2 below.
  ASSERT_EQ(spCtx->AddToExpansionSet(Source, "Rel", TRUE, "", "", TRUE, kdn_test::ObjectList({FileNode("r3")}),
                                     CATListValCATBaseUnknown_var()),
            S_OK);
  CATBoolean bIsInSet = FALSE;
  CATListValCATBaseUnknown_var Results, Extra;
  ASSERT_EQ(spCtx->IsInExpansionSet(Source, "Rel", TRUE, "", "", FALSE, &bIsInSet, &Results, &Extra), S_OK);
  EXPECT_TRUE(bIsInSet);
  EXPECT_EQ(PdmKeys(Results), "r3");
  EXPECT_EQ(PdmKeys(Extra), "x1");
}

// Both forms of the source are covered, the list and the single node: an empty list, an empty
// relation class and a null node must each give a failure.
TEST_F(KDNContextTest, ExpansionsNeedASourceAndARelationClass) {
  KDNILoadCtx_var spCtx = LoadCtx();
  CATListValCATBaseUnknown_var None, Results;
  CATBoolean bIsInSet = FALSE;
  EXPECT_NE(Outcome(spCtx->AddToExpansionSet(None, "Rel", TRUE, "", "", FALSE, None, None)), "ok");
  EXPECT_NE(Outcome(spCtx->AddToExpansionSet(kdn_test::ObjectList({FileNode("A")}), "", TRUE, "", "", FALSE, None, None)),
            "ok");
  EXPECT_NE(Outcome(spCtx->IsInExpansionSet(KDNIPdmNode_var(), "Rel", TRUE, "", "", FALSE, &bIsInSet, &Results, nullptr)),
            "ok");
  // A stored extra list stays when the same key is stored again without one.
  CATListValCATBaseUnknown_var A = kdn_test::ObjectList({FileNode("A")});
  // An empty result list is accepted, unlike an empty source list: an expansion that found nothing
  // can be stored too.
  ASSERT_EQ(spCtx->AddToExpansionSet(A, "Rel", FALSE, "", "", FALSE, None, kdn_test::ObjectList({FileNode("x")})), S_OK);
  ASSERT_EQ(spCtx->AddToExpansionSet(A, "Rel", FALSE, "", "", FALSE, None, None), S_OK);
  CATListValCATBaseUnknown_var Extra;
  // Had the second store removed the extra nodes, this call would fail as in the row "extra nodes
  // asked but not stored" above.
  ASSERT_EQ(spCtx->IsInExpansionSet(A, "Rel", FALSE, "", "", FALSE, &bIsInSet, &Results, &Extra), S_OK);
  EXPECT_EQ(PdmKeys(Extra), "x");
}

// A piece of the key holding the separator never lets two different
// expansions share one key: the expansion is stored and found under its own
// pieces, and the expansion it would otherwise have been taken for is
// unknown.
TEST_F(KDNContextTest, ExpansionKeyPiecesHoldingTheSeparatorKeepTheirOwnExpansion) {
  struct Row {
    const char* m_Name;
    // The number of entries picks the overload under test, so both ways of building the key from
    // sources are covered.
    std::vector<const char*> m_Sources;  // one entry: the one-node form
    const char* m_RelClass;
    CATBoolean m_bLeftToRight;
    const char* m_First;
    const char* m_Second;
    // The sources whose expansion the stored one would have been taken
    // for without the escape (none: not looked up).
    std::vector<const char*> m_OtherSources;
  };
  const Row Rows[] = {
      {"a key of one node", {"A|B"}, "Rel", TRUE, "", "", {"A", "B"}},
      {"a key in a list", {"A|B", "C"}, "Rel", TRUE, "", "", {"A", "B", "C"}},
      {"a key ending in a backslash", {"A\\", "B"}, "Rel", TRUE, "", "", {"A\\|B"}},
      {"the relation class", {"A"}, "Rel|true", FALSE, "", "", {}},
      {"the first extra part", {"A"}, "Rel", TRUE, "x|y", "", {}},
      {"the second extra part", {"A"}, "Rel", TRUE, "", "||", {}},
  };
  auto Nodes = [](const std::vector<const char*>& Keys) {
    CATListValCATBaseUnknown_var List;
    for (const char* k : Keys) List.Append(FileNode(k));
    return List;
  };
  for (const Row& r : Rows) {
    SCOPED_TRACE(r.m_Name);
    KDNILoadCtx_var spCtx = LoadCtx();
    ASSERT_TRUE(!!spCtx);
    const CATListValCATBaseUnknown_var Results = Nodes({"r1"}), None;
    const bool bOneNode = r.m_Sources.size() == 1;
    // Stays null for rows with several sources, which go through the list overload and never use
    // it.
    const KDNIPdmNode_var spSource = bOneNode ? KDNIPdmNode_var(FileNode(r.m_Sources[0])) : KDNIPdmNode_var();
    const HRESULT hrStore =
        bOneNode ? spCtx->AddToExpansionSet(spSource, r.m_RelClass, r.m_bLeftToRight, r.m_First, r.m_Second, FALSE,
                                            Results, None)
                 : spCtx->AddToExpansionSet(Nodes(r.m_Sources), r.m_RelClass, r.m_bLeftToRight, r.m_First,
                                            r.m_Second, FALSE, Results, None);
    EXPECT_EQ(Outcome(hrStore), "ok");
    // Starts as TRUE, so the lookup of the other sources has to write FALSE itself.
    CATBoolean bIsInSet = TRUE;
    CATListValCATBaseUnknown_var Found;
    if (!r.m_OtherSources.empty()) {
      // An unknown expansion is no error: the call returns S_OK and says so through the flag
      // alone.
      ASSERT_EQ(spCtx->IsInExpansionSet(Nodes(r.m_OtherSources), r.m_RelClass, r.m_bLeftToRight, r.m_First,
                                        r.m_Second, FALSE, &bIsInSet, &Found, nullptr),
                S_OK);
      EXPECT_FALSE(bIsInSet);
    }
    // Asked for with the same pieces, the expansion is found.
    bIsInSet = FALSE;
    // Asks through the same overload that stored the expansion, with the pieces as given; the
    // caller does no escaping of its own.
    const HRESULT hrAsk = bOneNode ? spCtx->IsInExpansionSet(spSource, r.m_RelClass, r.m_bLeftToRight, r.m_First,
                                                             r.m_Second, FALSE, &bIsInSet, &Found, nullptr)
                                   : spCtx->IsInExpansionSet(Nodes(r.m_Sources), r.m_RelClass, r.m_bLeftToRight,
                                                             r.m_First, r.m_Second, FALSE, &bIsInSet, &Found, nullptr);
    EXPECT_EQ(Outcome(hrAsk), "ok");
    EXPECT_TRUE(bIsInSet);
    EXPECT_EQ(PdmKeys(Found), "r1");
  }
}

// Three ways of handing over: waiting files are given out once and then forgotten, while known
// instances and new editors stay for further reads. Files and instances keep duplicates.
TEST_F(KDNContextTest, WaitingFilesInstancesAndEditorsHandOverAsTheyShould) {
  KDNILoadCtx_var spCtx = LoadCtx();
  ASSERT_EQ(spCtx->AddToAdditionalFilesToBeDownloaded(kdn_test::ObjectList({FileNode("f1"), FileNode("f1")})), S_OK);
  CATListValCATBaseUnknown_var Files;
  ASSERT_EQ(spCtx->GetAndClearAdditionalFilesToBeDownloaded(&Files), S_OK);
  EXPECT_EQ(PdmKeys(Files), "f1|f1");
  // Files still holds f1|f1 here, so a size of 0 shows both that the first call cleared the
  // context and that this one empties the caller's list.
  ASSERT_EQ(spCtx->GetAndClearAdditionalFilesToBeDownloaded(&Files), S_OK);
  EXPECT_EQ(Files.Size(), 0);

  ASSERT_EQ(spCtx->AddAdditionalKnownInstance("P", "i.1"), S_OK);
  ASSERT_EQ(spCtx->AddAdditionalKnownInstance("P", "i.1"), S_OK);
  // The old entry must be gone after the call: the list is replaced, not extended.
  CATListValCATUnicodeString Names = kdn_test::ListOf({"stale"});
  ASSERT_EQ(spCtx->GetAdditionalKnownInstances("P", &Names), S_OK);
  EXPECT_EQ(kdn_test::Join(Names), "i.1|i.1");
  // Nothing known under Q is not a failure; the list comes back empty although it held i.1|i.1.
  ASSERT_EQ(spCtx->GetAdditionalKnownInstances("Q", &Names), S_OK);
  EXPECT_EQ(Names.Size(), 0);
  EXPECT_NE(Outcome(spCtx->AddAdditionalKnownInstance("", "i")), "ok");

  ASSERT_EQ(spCtx->AddNewEditor(FileNode("e")), S_OK);
  EXPECT_NE(Outcome(spCtx->AddNewEditor(NULL_var)), "ok");
  CATListValCATBaseUnknown_var Editors;
  ASSERT_EQ(spCtx->GetEditorListOnNewWindows(&Editors), S_OK);
  // Read twice into the same list: the result is e, not e|e and not empty, so reading neither
  // appends nor clears.
  ASSERT_EQ(spCtx->GetEditorListOnNewWindows(&Editors), S_OK);
  EXPECT_EQ(PdmKeys(Editors), "e");
}
