// Missing children: appending and merging entries, index checks, list getters.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "KDNCatiaProperties.h"
#include "KDNMissingChildren.h"
#include "KDNPdmSessionUtil.h"
#include "KDNTestSupport.h"

using kdn_test::Outcome;

namespace {

// A property set with instance names and matrix indices (either may be left out).
KDNCatiaProperties PropertiesWith(const char* iInstanceNames, const char* iMatrixIndices) {
  // CatiaUnit is put in first, so the set is not empty even when both arguments are null, and the
  // other properties have to be found by name.
  KDNCatiaProperties Props;
  Props.AppendCatiaProperty("CatiaUnit", "1.0");
  // A null pointer leaves the property out altogether, which is not the same as a property with an
  // empty value.
  if (iInstanceNames) Props.AppendCatiaProperty(KDNPdmSessionUtil::GetInstanceNamesKdnInfoAttr(), iInstanceNames);
  if (iMatrixIndices) Props.AppendCatiaProperty(KDNPdmSessionUtil::GetMatrixIndicesAttr(), iMatrixIndices);
  return Props;
}

std::string InstanceNamesOf(const KDNCatiaProperties& Props) {
  CATUnicodeString usValue("<none>");
  EXPECT_EQ(Outcome(Props.GetCatiaInstanceNames(&usValue)), "ok");
  return usValue.ConvertToStdString();
}

std::string MatrixIndicesOf(const KDNCatiaProperties& Props) {
  CATUnicodeString usValue("<none>");
  EXPECT_EQ(Outcome(Props.GetCatiaMatrixIndices(&usValue)), "ok");
  return usValue.ConvertToStdString();
}

// The tests fill this by position, so the order of the fields is part of its use: the seven texts,
// then the property set. The set is only pointed to; whoever made it keeps it alive.
struct Entry {
  std::string cls, key, leftClass, leftRel, relType, instance, relKey;
  KDNCatiaProperties* props = nullptr;
};

// Hands the fields over in the order of the call's parameters and returns its result unchanged, so
// refusals reach the caller.
HRESULT AppendEntry(KDNMissingChildren& Record, const Entry& e) {
  return Record.AppendMissingChild(e.cls.c_str(), e.key.c_str(), e.leftClass.c_str(), e.leftRel.c_str(),
                                   e.relType.c_str(), e.instance.c_str(), e.relKey.c_str(), e.props);
}

// Entry index of the record: ok with its fields, or the outcome.
std::string GetEntry(const KDNMissingChildren& Record, int index, Entry* pEntry = nullptr) {
  CATUnicodeString us[7] = {"-", "-", "-", "-", "-", "-", "-"};
  // A marker address that is compared but not dereferenced. Null would not do, because a getter
  // that cleared the pointer on failure could then not be told from one that left it alone.
  KDNCatiaProperties* pProps = reinterpret_cast<KDNCatiaProperties*>(0x1);
  std::string outcome = Outcome(Record.GetMissingChild(index, &us[0], &us[1], &us[2], &us[3], &us[4], &us[5], &us[6], pProps));
  if (outcome != "ok") {
    // Nothing is written on a failure.
    for (const CATUnicodeString& u : us) EXPECT_EQ(u, "-");
    EXPECT_EQ(pProps, reinterpret_cast<KDNCatiaProperties*>(0x1));
    return outcome;
  }
  // Callers that need only the outcome may leave out pEntry.
  if (pEntry) {
    *pEntry = {us[0].ConvertToStdString(), us[1].ConvertToStdString(), us[2].ConvertToStdString(),
               us[3].ConvertToStdString(), us[4].ConvertToStdString(), us[5].ConvertToStdString(),
               us[6].ConvertToStdString(), pProps};
  }
  return outcome;
}

TEST(KDNMissingChildren, EntriesInCallOrderAndIndexChecks) {
  KDNCatiaProperties P1 = PropertiesWith("{A.1}", "{1}");
  KDNCatiaProperties P2 = PropertiesWith("{B.1}", "{2}");
  KDNMissingChildren Record;
  ASSERT_EQ(Outcome(AppendEntry(Record, {"Part", "K1", "Doc", "L1", "single", "A.1", "R1", &P1})), "ok");
  ASSERT_EQ(Outcome(AppendEntry(Record, {"Part", "K2", "Doc", "L2", "multi", "B.1", "", &P2})), "ok");
  ASSERT_EQ(Record.Size(), 2);

  struct Case {
    int index;
    const char* outcome;
    const char* key;
  };
  // Indices run from 1 to Size(), here 2, so 3 is the first one past the end and 0 the first one
  // before the start. The last case is the smallest int, spelled as a subtraction because
  // 2147483648 does not fit in an int.
  const Case cases[] = {{1, "ok", "K1"}, {2, "ok", "K2"}, {3, "fail", ""}, {0, "fail", ""}, {-1, "fail", ""},
                        {-2147483647 - 1, "fail", ""}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.index);
    Entry e;
    EXPECT_EQ(GetEntry(Record, c.index, &e), c.outcome);
    // After a failure e stays at its defaults, so there is no key to compare.
    if (std::string(c.outcome) == "ok") {
      EXPECT_EQ(e.key, c.key);
    }
  }
  Entry e;
  ASSERT_EQ(GetEntry(Record, 2, &e), "ok");
  EXPECT_EQ(e.cls, "Part");
  EXPECT_EQ(e.leftClass, "Doc");
  EXPECT_EQ(e.leftRel, "L2");
  EXPECT_EQ(e.relType, "multi");
  EXPECT_EQ(e.instance, "B.1");
  EXPECT_EQ(e.relKey, "");  // an empty relation key is accepted
  // The address is compared, not the contents: the record hands back the caller's own set, not a
  // copy.
  EXPECT_EQ(e.props, &P2);
}

TEST(KDNMissingChildren, EmptyTextsAndNullPropertiesAreRefused) {
  KDNCatiaProperties P = PropertiesWith("{A.1}", "{1}");
  // Valid in every field, so each case below is refused for the one thing it changes. The relation
  // key has no case because it may be empty.
  const Entry good = {"Part", "K1", "Doc", "L1", "single", "A.1", "R1", &P};
  struct Case {
    const char* what;
    Entry entry;
    const char* condition;
  };
  // Works on a copy, so a change made for one case does not reach the next.
  auto with = [&](auto change) {
    Entry e = good;
    change(e);
    return e;
  };
  const Case cases[] = {
      {"class", with([](Entry& e) { e.cls = ""; }), "usMissingChildClass != NULL"},
      {"key", with([](Entry& e) { e.key = ""; }), "usMissingChildKey != NULL"},
      {"left class", with([](Entry& e) { e.leftClass = ""; }), "usMissingChildLeftRelationClass != NULL"},
      {"left relationship", with([](Entry& e) { e.leftRel = ""; }), "usMissingChildLeftRelationship != NULL"},
      {"relation type", with([](Entry& e) { e.relType = ""; }), "usMissingChildRelationType != NULL"},
      {"instance", with([](Entry& e) { e.instance = ""; }), "usMissingChildInstanceName != NULL"},
      {"properties", with([](Entry& e) { e.props = nullptr; }), "pCatiaProperties != NULL"},
      {"class before properties", with([](Entry& e) { e.cls = ""; e.props = nullptr; }),
       "usMissingChildClass != NULL"},
  };
  // Each case gets a new record, so a size of 0 shows that the refused entry left nothing behind.
  // The outcome names the condition that failed; the last case breaks two and expects the class,
  // which is checked first.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    KDNMissingChildren Record;
    EXPECT_EQ(Outcome(AppendEntry(Record, c.entry)), kdn_test::kAssertionFailed + c.condition);
    EXPECT_EQ(Record.Size(), 0);
  }
}

TEST(KDNMissingChildren, SameKeyMergesTheCatiaDataIntoTheStoredSet) {
  struct Case {
    const char* what;
    const char* storedNames;
    const char* storedIndices;
    const char* newNames;
    const char* newIndices;
    const char* names;
    const char* indices;
  };
  // The stored and the new value are joined with one space. A new set without the property counts
  // as empty text, so "{A.1}" becomes "{A.1} " with the space at the end.
  const Case cases[] = {
      {"both given", "{A.1}", "{1}", "{A.2}", "{2}", "{A.1} {A.2}", "{1} {2}"},
      {"new set without them", "{A.1}", "{1}", nullptr, nullptr, "{A.1} ", "{1} "},
      // Without the property in the stored set there is nothing to merge into.
      {"stored set without them", nullptr, nullptr, "{A.2}", "{2}", "<none>", "<none>"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    KDNCatiaProperties Stored = PropertiesWith(c.storedNames, c.storedIndices);
    KDNCatiaProperties Added = PropertiesWith(c.newNames, c.newIndices);
    // Taken before the calls, so that the comparison below can show the merge left the new set
    // alone.
    const KDNCatiaProperties AddedBefore = Added;
    KDNMissingChildren Record;
    ASSERT_EQ(Outcome(AppendEntry(Record, {"Part", "K1", "Doc", "L1", "single", "A.1", "R1", &Stored})),
              "ok");
    // Everything but the key differs from the first call, so the key alone decides that this is
    // the same child.
    ASSERT_EQ(Outcome(AppendEntry(Record, {"Other", "K1", "Doc2", "L9", "multi", "A.2", "R9", &Added})),
              "ok");
    EXPECT_EQ(Record.Size(), 1);
    EXPECT_EQ(InstanceNamesOf(Stored), c.names);
    EXPECT_EQ(MatrixIndicesOf(Stored), c.indices);
    EXPECT_EQ(Added == AddedBefore, 1);  // the new set is read, not changed

    // The second call's texts are not kept anywhere.
    Entry e;
    ASSERT_EQ(GetEntry(Record, 1, &e), "ok");
    EXPECT_EQ(e.cls, "Part");
    EXPECT_EQ(e.instance, "A.1");
    EXPECT_EQ(e.relType, "single");
    EXPECT_EQ(e.relKey, "R1");
    // The entry still points to the first set; the second one was only a source for the merge.
    EXPECT_EQ(e.props, &Stored);
  }
}

TEST(KDNMissingChildren, ListGettersReplaceWhatTheListsHeld) {
  KDNCatiaProperties P1 = PropertiesWith("{A.1}", "{1}");
  KDNCatiaProperties P2 = PropertiesWith("{B.1}", "{2}");
  KDNMissingChildren Record;
  ASSERT_EQ(Outcome(AppendEntry(Record, {"Part", "K1", "Doc", "L1", "single", "A.1", "R1", &P1})), "ok");
  ASSERT_EQ(Outcome(AppendEntry(Record, {"Asm", "K2", "Doc2", "L2", "multi", "B.1", "", &P2})), "ok");

  // All seven getters have this signature, so one loop can run them through a pointer to member.
  typedef HRESULT (KDNMissingChildren::*Getter)(CATListValCATUnicodeString*) const;
  struct Case {
    Getter getter;
    std::vector<std::string> values;
    const char* nullCondition;
  };
  // Both entries appear in every list in the order they were appended. The empty relation key
  // keeps its place as well, so position 2 means the same child in each list.
  const Case cases[] = {
      {&KDNMissingChildren::GetMissingChildrenClassList, {"Part", "Asm"}, "pMissingChildrenClasses != NULL"},
      {&KDNMissingChildren::GetMissingChildrenKeyList, {"K1", "K2"}, "pMissingChildrenKeys != NULL"},
      {&KDNMissingChildren::GetMissingChildrenLeftRelationClassList, {"Doc", "Doc2"},
       "pMissingChildrenLeftRelationClasses != NULL"},
      {&KDNMissingChildren::GetMissingChildrenLeftRelationshipList, {"L1", "L2"},
       "pMissingChildrenLeftRelationships != NULL"},
      {&KDNMissingChildren::GetMissingChildrenRelationTypeList, {"single", "multi"},
       "pMissingChildrenRelationTypes != NULL"},
      {&KDNMissingChildren::GetMissingChildrenInstanceNameList, {"A.1", "B.1"},
       "pMissingChildrenInstanceNames != NULL"},
      {&KDNMissingChildren::GetMissingChildrenRelationKeyList, {"R1", ""}, "pMissingChildrenRelationKeys != NULL"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.nullCondition);
    CATListValCATUnicodeString List;
    // Must be gone after the call; a getter that only appended would return three values instead
    // of two.
    List.Append("stale");
    // The parentheses around the member access are required, because a function call binds more
    // tightly than the pointer-to-member operator.
    ASSERT_EQ(Outcome((Record.*c.getter)(&List)), "ok");
    EXPECT_EQ(kdn_test::Strings(List), c.values);
    EXPECT_EQ(Outcome((Record.*c.getter)(nullptr)), kdn_test::kAssertionFailed + c.nullCondition);
  }
}

TEST(KDNMissingChildren, CopiesShareThePropertySetsWithoutOwningThem) {
  // On the heap and freed by hand, so its lifetime depends on neither the record nor the block
  // below.
  KDNCatiaProperties* pProps = new KDNCatiaProperties(PropertiesWith("{A.1}", "{1}"));
  KDNMissingChildren Record;
  ASSERT_EQ(Outcome(AppendEntry(Record, {"Part", "K1", "Doc", "L1", "single", "A.1", "R1", pProps})), "ok");
  {
    // Copying and assigning are separate operations, so both are done; either result would free
    // the set at the end of the block if it took ownership.
    KDNMissingChildren Copy(Record);
    KDNMissingChildren Assigned;
    Assigned = Record;
    Entry e;
    ASSERT_EQ(GetEntry(Copy, 1, &e), "ok");
    EXPECT_EQ(e.props, pProps);
    // A merge through the copy lands in the shared set.
    KDNCatiaProperties More = PropertiesWith("{A.2}", "{2}");
    // More is destroyed with the block, yet its values are read through Record afterwards, so the
    // merge has to put the text itself into the shared set and not refer to More.
    ASSERT_EQ(Outcome(AppendEntry(Copy, {"Part", "K1", "Doc", "L1", "single", "A.2", "R1", &More})), "ok");
  }
  // The copies are gone and the set is still there for the first record.
  Entry e;
  ASSERT_EQ(GetEntry(Record, 1, &e), "ok");
  EXPECT_EQ(InstanceNamesOf(*e.props), "{A.1} {A.2}");
  // Record still holds this address, so its entry must not be used from here on.
  delete pProps;  // the creator frees it
}

TEST(KDNCatiaProperties, RoleNamedPropertiesAreFoundByTheirFirstName) {
  KDNCatiaProperties Props;
  CATUnicodeString usValue("kept");
  // Setting changes an existing property only. With none there it reports success, and the getter
  // below leaves usValue as it was.
  ASSERT_EQ(Outcome(Props.SetCatiaInstanceNames("{X}")), "ok");  // not there: nothing added
  ASSERT_EQ(Outcome(Props.GetCatiaInstanceNames(&usValue)), "ok");
  EXPECT_EQ(usValue, "kept");

  // The same name is added twice on purpose: the set keeps both entries, and SetCatiaInstanceNames
  // changes only the first, which turns {A}, {B} into {C}, {B}.
  Props.AppendCatiaProperty(KDNPdmSessionUtil::GetInstanceNamesKdnInfoAttr(), "{A}");
  Props.AppendCatiaProperty(KDNPdmSessionUtil::GetInstanceNamesKdnInfoAttr(), "{B}");
  ASSERT_EQ(Outcome(Props.SetCatiaInstanceNames("{C}")), "ok");
  CATListValCATUnicodeString Names, Values;
  ASSERT_EQ(Outcome(Props.GetCatiaPropertiesNamesList(&Names)), "ok");
  ASSERT_EQ(Outcome(Props.GetCatiaPropertiesValuesList(&Values)), "ok");
  EXPECT_EQ(kdn_test::Strings(Names),
            (std::vector<std::string>{KDNPdmSessionUtil::GetInstanceNamesKdnInfoAttr().ConvertToChar(),
                                      KDNPdmSessionUtil::GetInstanceNamesKdnInfoAttr().ConvertToChar()}));
  EXPECT_EQ(kdn_test::Strings(Values), (std::vector<std::string>{"{C}", "{B}"}));

  // The setters refuse an empty text and the getters a null pointer, each naming its own argument.
  EXPECT_EQ(Outcome(Props.SetCatiaInstanceNames("")),
            kdn_test::kAssertionFailed + "usCatiaInstanceNames != NULL");
  EXPECT_EQ(Outcome(Props.SetCatiaMatrixIndices("")),
            kdn_test::kAssertionFailed + "usCatiaMatrixIndices != NULL");
  EXPECT_EQ(Outcome(Props.GetCatiaInstanceNames(nullptr)),
            kdn_test::kAssertionFailed + "pCatiaInstanceNames != NULL");
  EXPECT_EQ(Outcome(Props.GetCatiaMatrixIndices(nullptr)),
            kdn_test::kAssertionFailed + "pCatiaMatrixIndices != NULL");

  // Holds the same names and values as Props, but as {B}, {C} instead of {C}, {B}. The comparison
  // calls them different, so the order of the properties counts.
  KDNCatiaProperties Reordered;
  Reordered.AppendCatiaProperty(KDNPdmSessionUtil::GetInstanceNamesKdnInfoAttr(), "{B}");
  Reordered.AppendCatiaProperty(KDNPdmSessionUtil::GetInstanceNamesKdnInfoAttr(), "{C}");
  EXPECT_EQ(Props != Reordered, 1);
}

}  // namespace
