// The value lists of the shared records: ownership of the copies, record
// equality in Locate, RemoveValue, RemoveDuplicates and list comparison, and
// the operations each list type has.

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "CATListValKDNCatiaLinkInfo.h"
#include "CATListValKDNContextMenuInfo.h"
#include "CATListValKDNCreateRelationInfo.h"
#include "CATListValKDNNodeRelationInfo.h"
#include "CATListValKDNPartInstanceInfo.h"
#include "CATListValKDNPartToPartRelInstanceInfo.h"
#include "CATListValKDNTrafoMatrix.h"
#include "KDNRecordList.h"

namespace {

// A record that counts its copies and logs its destruction.
struct Probe {
  // Both constructors add one and the destructor takes one away, so the number is that of living
  // records. The declared copy constructor suppresses an implicit move constructor; moving a Probe
  // would therefore also count as a copy.
  static inline int s_Alive = 0;
  // The log is shared by the tests and grows with each destruction, temporaries included. A test
  // has to clear it right before the step it wants to observe.
  static inline std::vector<std::string> s_Destroyed;
  std::string m_Name;
  explicit Probe(const char* iName) : m_Name(iName) { s_Alive++; }
  Probe(const Probe& iOther) : m_Name(iOther.m_Name) { s_Alive++; }
  // Assignment creates no record and so leaves the count alone.
  Probe& operator=(const Probe&) = default;
  ~Probe() {
    s_Alive--;
    // The name is logged as it is at destruction, which tells a changed record from its unchanged
    // copy.
    s_Destroyed.push_back(m_Name);
  }
  int operator==(const Probe& iOther) const { return m_Name == iOther.m_Name; }
};
using ProbeList = KDNRecordList<Probe, true, false>;

KDNNodeRelationInfo Rel(const char* iName, const char* iDirection = "LEFT_TO_RIGHT")
{
  return KDNNodeRelationInfo(iName, iDirection);
}

// Positions count from 1. Each name is followed by a semicolon, so A and B give "A;B;" and an
// empty list gives an empty text.
std::string Names(const CATListValKDNNodeRelationInfo& List)
{
  std::string Text;
  for (int i = 1; i <= List.Size(); i++) Text += List[i].GetRelationName().ConvertToStdString() + ";";
  return Text;
}

// Only the file names are filled, because they alone decide whether two link records are equal.
KDNCatiaLinkInfo Link(const char* iFileNames)
{
  KDNCatiaLinkInfo Info;
  Info.SetData("", iFileNames, "", "", "");
  return Info;
}

}  // namespace

// Which optional operations each list type has.
template <class L>
concept HasRemoveDuplicates = requires(L l) { l.RemoveDuplicates(); };
// The expression is only checked for whether it compiles and is never run, so the positions 1 and
// 2 need not exist.
template <class L>
concept HasSwap = requires(L l) { l.Swap(1, 2); };
// These checks fail at compile time. Giving a list type one of the two operations, or taking it
// away, requires a change here as well.
static_assert(HasRemoveDuplicates<CATListValKDNTrafoMatrix> && !HasSwap<CATListValKDNTrafoMatrix>);
static_assert(!HasRemoveDuplicates<CATListValKDNCatiaLinkInfo> && !HasSwap<CATListValKDNCatiaLinkInfo>);
static_assert(HasRemoveDuplicates<CATListValKDNContextMenuInfo> && !HasSwap<CATListValKDNContextMenuInfo>);
static_assert(HasRemoveDuplicates<CATListValKDNNodeRelationInfo> && HasSwap<CATListValKDNNodeRelationInfo>);
static_assert(HasRemoveDuplicates<CATListValKDNPartInstanceInfo> && !HasSwap<CATListValKDNPartInstanceInfo>);
static_assert(!HasRemoveDuplicates<CATListValKDNPartToPartRelInstanceInfo> &&
              !HasSwap<CATListValKDNPartToPartRelInstanceInfo>);
static_assert(HasRemoveDuplicates<CATListValKDNCreateRelationInfo> && !HasSwap<CATListValKDNCreateRelationInfo>);

TEST(KDNRecordList, OwnsOneCopyOfEveryRecordAndDestroysThemLastToFirst)
{
  Probe::s_Destroyed.clear();
  {
    Probe A("A"), B("B"), C("C");
    // The constructor arguments create no records: after three appends six are alive, the three
    // above and the three copies in the list.
    ProbeList List(10, 99);
    List.Append(A);
    List.Append(B);
    List.Append(C);
    EXPECT_EQ(Probe::s_Alive, 6);
    A.m_Name = "changed";  // the caller's record is not the list's
    EXPECT_EQ(List[1].m_Name, "A");
    List[2].m_Name = "B2";  // the held copy is changed in place
    {
      // The copied list owns records of its own, 3 + 3 + 3 = 9, so the change to its first one
      // does not reach List.
      ProbeList Copy(List);
      EXPECT_EQ(Probe::s_Alive, 9);
      Copy[1].m_Name = "X";
      EXPECT_EQ(List[1].m_Name, "A");
      const ProbeList& Itself = Copy;
      // Emptying the target before reading the source would lose the records here, as both are the
      // same list.
      Copy = Itself;  // assignment to itself keeps the list
      EXPECT_EQ(Copy.Size(), 3);
      // The number of records to add must be fixed before the first one is added; a loop up to the
      // growing size would not end. Three become six, which makes 3 + 3 + 6 = 12 alive.
      Copy.Append(Copy);  // appending a list to itself doubles it once
      EXPECT_EQ(Copy.Size(), 6);
      EXPECT_EQ(Probe::s_Alive, 12);
    }
    EXPECT_EQ(Probe::s_Alive, 6);
    // The log is cleared after the inner copy is gone, so it holds only what the end of this block
    // destroys.
    Probe::s_Destroyed.clear();
  }
  EXPECT_EQ(Probe::s_Alive, 0);
  // The list (declared after the three records) goes first, last record first.
  EXPECT_EQ(Probe::s_Destroyed, (std::vector<std::string>{"C", "B2", "A", "C", "B", "changed"}));
}

TEST(KDNRecordList, AMoveHandsTheRecordsOverWithoutACopy)
{
  {
    ProbeList List;
    // The temporary dies at the end of the statement, so only the list's copy stays in the count.
    List.Append(Probe("A"));
    List.Append(Probe("B"));
    ASSERT_EQ(Probe::s_Alive, 2);
    ProbeList Taken(std::move(List));
    EXPECT_EQ(Probe::s_Alive, 2) << "no record copied";
    EXPECT_EQ(Taken.Size(), 2);
    EXPECT_EQ(Taken[2].m_Name, "B");
    EXPECT_EQ(List.Size(), 0) << "the list moved from is empty";
    List.Append(Probe("C"));  // and usable

    ProbeList Other;
    Other.Append(Probe("D"));
    // Appending D has already logged its temporary. Without this clear the log would hold "D"
    // twice after the move.
    Probe::s_Destroyed.clear();
    Other = std::move(Taken);
    EXPECT_EQ(Probe::s_Destroyed, (std::vector<std::string>{"D"})) << "the records it held go";
    EXPECT_EQ(Other.Size(), 2);
    EXPECT_EQ(Taken.Size(), 0);
    ProbeList& Itself = Other;
    // A move assignment that first drops its own records would leave nothing to take over here.
    Other = std::move(Itself);
    EXPECT_EQ(Other.Size(), 2) << "a move onto itself keeps the list";
    // A and B are in Other and C is in List, while Taken is empty: three records.
    EXPECT_EQ(Probe::s_Alive, 3);
  }
  EXPECT_EQ(Probe::s_Alive, 0);
}

TEST(KDNRecordList, RemovingDestroysTheRecordAndMovesTheOthersUp)
{
  Probe::s_Destroyed.clear();
  ProbeList List;
  for (const char* Name : {"A", "B", "C", "D"}) List.Append(Probe(Name));
  Probe::s_Destroyed.clear();
  List.RemovePosition(2);
  EXPECT_EQ(List.Size(), 3);
  EXPECT_EQ(List[2].m_Name, "C");
  // After B is gone, C is at position 2 and D at 3. RemoveValue returns the position where it
  // found the record, or 0 if there is none.
  EXPECT_EQ(List.RemoveValue(Probe("D")), 3);
  EXPECT_EQ(List.RemoveValue(Probe("Z")), 0);
  EXPECT_EQ(List.Size(), 2);
  // The argument concerns the storage only; the records themselves are destroyed, as the count of
  // 0 shows.
  List.RemoveAll(CATCollec::KeepAllocation);
  EXPECT_EQ(List.Size(), 0);
  EXPECT_EQ(Probe::s_Alive, 0);
}

TEST(KDNRecordList, LocateSearchesFromTheStartPosition)
{
  CATListValKDNNodeRelationInfo List;
  // Searching or removing in an empty list is allowed and reports 0.
  EXPECT_EQ(List.Locate(Rel("A")), 0);
  EXPECT_EQ(List.RemoveValue(Rel("A")), 0);
  EXPECT_EQ(List.RemoveDuplicates(), 0);
  for (const char* Name : {"A", "B", "A"}) List.Append(Rel(Name));
  // The list is A, B, A. A result counts from the start of the list and not from the start
  // position: A searched from 2 is found at 3. A start behind the last record, here 4, gives 0 and
  // is no error.
  struct Case {
    KDNNodeRelationInfo Record;
    int iFrom;
    int iExpected;
  } Cases[] = {
      {Rel("A"), 1, 1}, {Rel("A"), 2, 3}, {Rel("A"), 4, 0},  {Rel("B"), 1, 2},
      {Rel("A", "RIGHT_TO_LEFT"), 1, 0},  // the direction counts too
      {Rel("B"), 3, 0},
  };
  for (const Case& c : Cases)
    EXPECT_EQ(List.Locate(c.Record, c.iFrom), c.iExpected)
        << c.Record.GetRelationName().ConvertToStdString() << " from " << c.iFrom;
}

TEST(KDNRecordList, RemoveDuplicatesKeepsTheFirstOfEachRecordInOrder)
{
  CATListValKDNNodeRelationInfo List;
  for (const char* Name : {"A", "B", "A", "A"}) List.Append(Rel(Name));
  // The copy is taken before the duplicates go, so the second overload works on the same four
  // records.
  CATListValKDNNodeRelationInfo Copy(List), Removed;
  EXPECT_EQ(List.RemoveDuplicates(), 2);
  EXPECT_EQ(Names(List), "A;B;");

  // The entry "Z" is there beforehand to show that the overload appends the removed records to the
  // given list and does not empty it.
  Removed.Append(Rel("Z"));
  Copy.RemoveDuplicates(Removed);
  EXPECT_EQ(Names(Copy), "A;B;");
  EXPECT_EQ(Names(Removed), "Z;A;A;");

  // Context-menu entries are equal by internal name: the first one stays.
  CATListValKDNContextMenuInfo Entries;
  // The two entries differ in display name, icon and visibility, and are duplicates all the same.
  Entries.Append(KDNContextMenuInfo(KDN_CTXMNU_INFO_COMMAND, "Open", "Open", "I1", TRUE));
  Entries.Append(KDNContextMenuInfo(KDN_CTXMNU_INFO_COMMAND, "Open", "Open again", "I2", FALSE));
  EXPECT_EQ(Entries.RemoveDuplicates(), 1);
  ASSERT_EQ(Entries.Size(), 1);
  EXPECT_EQ(Entries[1].DisplayName.ConvertToStdString(), "Open");
}

TEST(KDNRecordList, SwapExchangesTwoRelationRecords)
{
  CATListValKDNNodeRelationInfo List;
  for (const char* Name : {"A", "B", "C"}) List.Append(Rel(Name));
  List.Swap(1, 3);
  EXPECT_EQ(Names(List), "C;B;A;");
}

TEST(KDNRecordList, ListsCompareRecordByRecordAndAListEqualsItself)
{
  CATListValKDNNodeRelationInfo A, B;
  A.Append(Rel("X"));
  B.Append(Rel("X"));
  EXPECT_TRUE(A == B);
  B.Append(Rel("Y"));
  EXPECT_TRUE(A != B);  // sizes differ
  // Both lists now have two records and the first pair is equal, so the result depends on the
  // direction in the second pair.
  A.Append(Rel("Y", "RIGHT_TO_LEFT"));
  EXPECT_TRUE(A != B);  // second pair differs

  // Records that are never equal: a list still equals itself, and empty
  // lists are equal; copies of a non-empty list are not.
  KDNCreateRelationInfo Create;
  CATListValKDNCreateRelationInfo Creates, EmptyCreates, OtherEmptyCreates;
  Creates.Append(Create);
  // The copy holds a copy of the same record, yet the lists differ because no two such records are
  // equal. A list compared with itself must be recognised by being the same object, since
  // comparing its records would say unequal.
  CATListValKDNCreateRelationInfo CreatesCopy(Creates);
  EXPECT_TRUE(Creates == Creates);
  EXPECT_TRUE(Creates != CreatesCopy);
  EXPECT_TRUE(EmptyCreates == OtherEmptyCreates);
  // Locate, RemoveValue and RemoveDuplicates rely on record equality, so for this type they find
  // nothing, even when the searched record is the one that was appended.
  EXPECT_EQ(Creates.Locate(Create), 0);
  EXPECT_EQ(Creates.RemoveValue(Create), 0);
  Creates.Append(Create);
  EXPECT_EQ(Creates.RemoveDuplicates(), 0);
  CATListValKDNCreateRelationInfo Extracted;
  Creates.RemoveDuplicates(Extracted);
  EXPECT_EQ(Creates.Size(), 2);
  EXPECT_EQ(Extracted.Size(), 0);

  // Link records with empty file names are never equal.
  CATListValKDNCatiaLinkInfo Links, LinksCopy, Named, NamedCopy;
  // The same rule holds for one kind of link record only: without file names the copy is unequal,
  // while with file names, as in Named below, it is equal.
  Links.Append(Link(""));
  LinksCopy = Links;
  EXPECT_TRUE(Links == Links);
  EXPECT_TRUE(Links != LinksCopy);
  Named.Append(Link("A.CATPart|B.CATPart"));
  NamedCopy = Named;
  EXPECT_TRUE(Named == NamedCopy);
}
