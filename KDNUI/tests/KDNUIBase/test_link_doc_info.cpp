// The linked-document record and its value list: equality by document and
// product component (never by the flag), copies that share the product and
// the document, and the list operations that compare records.

#include <gtest/gtest.h>

#include "CATListValKDNLinkDocInfo.h"
#include "CATMetaClass.h"
#include "KDNLinkDocInfo.h"
#include "KDNLinkedProductFake.h"

namespace {

// A product reference that notes its end.
class LinkDocProduct : public KDNProductFake {
  CATDeclareClass;

 public:
  // The flag is optional. When one is given it must outlive the product, because the destructor
  // writes through the stored pointer.
  static CATIProduct_var New(const char* iPartNumber, bool* pbDestroyed = nullptr) {
    LinkDocProduct* pProduct = new LinkDocProduct;
    pProduct->m_pbDestroyed = pbDestroyed;
    return Hold(pProduct, iPartNumber);
  }
  ~LinkDocProduct() override {
    // Products made without a flag keep the null default and end silently.
    if (m_pbDestroyed) *m_pbDestroyed = true;
  }
  // The references held on the product, besides the caller's count.
  static int References(const CATIProduct_var& spProduct) {
    // Release returns the count left once the reference taken by AddRef is gone, so the pair reads
    // the count without changing it. The tests store one reading as Before and check only
    // differences from it.
    spProduct->AddRef();
    return static_cast<int>(spProduct->Release());
  }

 private:
  bool* m_pbDestroyed = nullptr;
};

CATImplementClass(LinkDocProduct, Implementation, CATBaseUnknown, CATNull);
CATImplementBOA(CATIProduct, LinkDocProduct);

// Documents are only compared by address here.
CATDocument* Doc(int i) { return reinterpret_cast<CATDocument*>(static_cast<uintptr_t>(0x1000 * i)); }

TEST(LinkDocInfo, RecordsAreEqualBySameDocumentAndSameProductComponent) {
  const CATIProduct_var spA = LinkDocProduct::New("A");
  const CATIProduct_var spB = LinkDocProduct::New("A");  // another component, same part number
  // Going through CATBaseUnknown gives the second row a CATIProduct handle that is not a plain
  // copy of spA, so equality has to hold for the component behind the handles.
  const CATBaseUnknown_var spAUntyped(spA);
  // The flags differ, 1 against 0, in the first and the last row, and both rows still expect
  // equality.
  struct Row {
    const char* name;
    KDNLinkDocInfo left, right;
    int equal;
  } Rows[] = {
      {"same document and product, other flag", {spA, Doc(1), 1}, {spA, Doc(1), 0}, 1},
      {"same product through another handle", {spA, Doc(1), 0}, {CATIProduct_var(spAUntyped), Doc(1), 0}, 1},
      {"other document", {spA, Doc(1), 0}, {spA, Doc(2), 0}, 0},
      {"other product of the same part number", {spA, Doc(1), 0}, {spB, Doc(1), 0}, 0},
      {"one product null", {spA, Doc(1), 0}, {NULL_var, Doc(1), 0}, 0},
      {"both null", {NULL_var, nullptr, 1}, {NULL_var, nullptr, 0}, 1},
  };
  for (const Row& r : Rows) {
    SCOPED_TRACE(r.name);
    // Both orders are compared, and != must be the exact complement: for an equal pair it has to
    // give 1 - 1 = 0.
    EXPECT_EQ(r.equal, r.left == r.right);
    EXPECT_EQ(r.equal, r.right == r.left);
    EXPECT_EQ(1 - r.equal, r.left != r.right);
  }
}

TEST(LinkDocInfo, CopiesShareTheProductAndTheDocument) {
  bool bDestroyed = false;
  CATIProduct_var spProduct = LinkDocProduct::New("P", &bDestroyed);
  // The baseline is read while no record exists, so each living record that holds the product
  // shows as one more.
  const int Before = LinkDocProduct::References(spProduct);
  {
    KDNLinkDocInfo Record(spProduct, Doc(3), 1);
    EXPECT_EQ(Before + 1, LinkDocProduct::References(spProduct));
    KDNLinkDocInfo Copy(Record);
    EXPECT_EQ(Before + 2, LinkDocProduct::References(spProduct));
    EXPECT_EQ(Doc(3), Copy.m_pDocument);
    EXPECT_EQ(1, Copy.m_bDocumentOpened);
    // Assigned starts without a product, so the assignment below only adds a reference: Before + 2
    // becomes Before + 3.
    KDNLinkDocInfo Assigned(NULL_var, nullptr, 0);
    Assigned = Copy;
    EXPECT_EQ(Before + 3, LinkDocProduct::References(spProduct));
    EXPECT_EQ(1, Assigned.m_bDocumentOpened);
    // Assigning a record with a null product must release the one held before, which takes the
    // count from Before + 3 back to Before + 2, the share of Record and Copy.
    Assigned = KDNLinkDocInfo(NULL_var, Doc(4), 0);
    EXPECT_EQ(Before + 2, LinkDocProduct::References(spProduct));
  }
  EXPECT_EQ(Before, LinkDocProduct::References(spProduct));
  // This drops the test's own handle. A reference leaked by a copy or an assignment would keep the
  // product alive and the flag false.
  spProduct = NULL_var;
  EXPECT_TRUE(bDestroyed);
}

TEST(LinkDocInfo, ListCopiesAndDestroysItsOwnRecords) {
  bool bDestroyed = false;
  CATIProduct_var spProduct = LinkDocProduct::New("P", &bDestroyed);
  const int Before = LinkDocProduct::References(spProduct);
  CATListValKDNLinkDocInfo Source;
  // The temporary record dies at the end of the statement, so only the list's own copy keeps a
  // reference, and Source accounts for Before + 1. The second record has no product and adds
  // nothing.
  Source.Append(KDNLinkDocInfo(spProduct, Doc(1), 1));
  Source.Append(KDNLinkDocInfo(NULL_var, Doc(2), 0));
  {
    CATListValKDNLinkDocInfo Copy(Source);
    ASSERT_EQ(2, Copy.Size());
    EXPECT_EQ(Before + 2, LinkDocProduct::References(spProduct));
    // List positions start at 1.
    EXPECT_EQ(Doc(1), Copy[1].m_pDocument);
    EXPECT_EQ(Doc(2), Copy[2].m_pDocument);
    EXPECT_TRUE(Copy == Source);
    CATListValKDNLinkDocInfo Assigned;
    // Assigned holds a product record of its own before it is overwritten. If the assignment left
    // that record alive, the count below would be Before + 4 instead of Before + 3.
    Assigned.Append(KDNLinkDocInfo(spProduct, Doc(9), 0));
    Assigned = Source;
    EXPECT_TRUE(Assigned == Source);
    EXPECT_EQ(Before + 3, LinkDocProduct::References(spProduct));
    CATListValKDNLinkDocInfo& Self = Assigned;
    // Source and target are the same list here. An assignment that emptied the target before
    // reading the source would lose both records.
    Assigned = Self;
    EXPECT_EQ(2, Assigned.Size());
  }
  // Copy and Assigned have ended with the block; the one extra reference is that of Source, whose
  // records must be unaffected.
  EXPECT_EQ(Before + 1, LinkDocProduct::References(spProduct));
  ASSERT_EQ(2, Source.Size());
  EXPECT_TRUE(Source[1].m_spIProduct == spProduct);
  EXPECT_EQ(1, Source[1].m_bDocumentOpened);
  // Source lives until the end of the test and still holds the product, so it has to be emptied
  // before the last handle is dropped, or the product would not end here.
  Source.RemoveAll();
  spProduct = NULL_var;
  EXPECT_TRUE(bDestroyed);
}

TEST(LinkDocInfo, ListEqualityAppendAndSearch) {
  const CATIProduct_var spA = LinkDocProduct::New("A");
  const CATIProduct_var spB = LinkDocProduct::New("B");
  CATListValKDNLinkDocInfo Loaded;
  Loaded.Append(KDNLinkDocInfo(spA, Doc(1), 1));
  Loaded.Append(KDNLinkDocInfo(spB, Doc(2), 0));

  // Same records in the same order with both flags swapped: list equality ignores the flag just as
  // record equality does.
  CATListValKDNLinkDocInfo OtherFlags;
  OtherFlags.Append(KDNLinkDocInfo(spA, Doc(1), 0));
  OtherFlags.Append(KDNLinkDocInfo(spB, Doc(2), 1));
  EXPECT_TRUE(Loaded == OtherFlags);
  EXPECT_FALSE(Loaded != OtherFlags);

  // The same two records in another order make a different list.
  CATListValKDNLinkDocInfo Reversed;
  Reversed.Append(Loaded[2]);
  Reversed.Append(Loaded[1]);
  EXPECT_TRUE(Loaded != Reversed);

  // A list that is only the beginning of another is not equal to it, so the sizes count as well.
  CATListValKDNLinkDocInfo Shorter;
  Shorter.Append(Loaded[1]);
  EXPECT_TRUE(Loaded != Shorter);
  EXPECT_TRUE(Loaded == Loaded);

  // Appending a list to itself doubles it once.
  CATListValKDNLinkDocInfo Doubled(Loaded);
  // The list grows while it is also the source, so the append must stop after the two records
  // present at the start. Positions 3 and 4 then repeat 1 and 2.
  Doubled.Append(Doubled);
  ASSERT_EQ(4, Doubled.Size());
  EXPECT_TRUE(Doubled[3] == Loaded[1]);
  EXPECT_TRUE(Doubled[4] == Loaded[2]);

  // Positions 2 and 4 both match, and the first is returned, although the value sought has flag 1
  // and the stored record 0.
  EXPECT_EQ(2, Doubled.Locate(KDNLinkDocInfo(spB, Doc(2), 1)));
  // Product B and document 1 both occur in the list, but not in one record, so the result is 0 for
  // not found.
  EXPECT_EQ(0, Doubled.Locate(KDNLinkDocInfo(spB, Doc(1), 0)));
  // The result is the number of records removed: 4 become 2, and the remaining ones keep their
  // order, which the comparison with Loaded needs.
  EXPECT_EQ(2, Doubled.RemoveDuplicates());
  EXPECT_TRUE(Doubled == Loaded);
  // The value has flag 0 and the stored record flag 1, yet it is removed, and the record of spB
  // moves up to position 1.
  EXPECT_EQ(1, Doubled.RemoveValue(KDNLinkDocInfo(spA, Doc(1), 0)));
  ASSERT_EQ(1, Doubled.Size());
  EXPECT_TRUE(Doubled[1].m_spIProduct == spB);
}

// Duplicates by document and product, whatever the flag: the first record
// stays, the later ones are removed and, when asked for, handed back.
TEST(LinkDocInfo, RemoveDuplicatesKeepsTheFirstAndHandsBackTheOthers) {
  const CATIProduct_var spP = LinkDocProduct::New("P");
  CATListValKDNLinkDocInfo Records;
  Records.Append(KDNLinkDocInfo(spP, Doc(1), 1));
  Records.Append(KDNLinkDocInfo(spP, Doc(1), 0));
  Records.Append(KDNLinkDocInfo(spP, Doc(2), 0));
  CATListValKDNLinkDocInfo Removed;
  EXPECT_EQ(1, Records.RemoveDuplicates(&Removed));
  ASSERT_EQ(2, Records.Size());
  EXPECT_EQ(1, Records[1].m_bDocumentOpened) << "the first of the equal records stays";
  EXPECT_TRUE(Records[2] == KDNLinkDocInfo(spP, Doc(2), 0));
  ASSERT_EQ(1, Removed.Size());
  EXPECT_EQ(0, Removed[1].m_bDocumentOpened);
  EXPECT_TRUE(Removed[1].m_spIProduct == spP);
}

}  // namespace
