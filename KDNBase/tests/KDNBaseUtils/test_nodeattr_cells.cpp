// The cells of table attributes: collected once per binding, so that reading
// every cell walks the attribute's children once; the same answers as a fresh
// walk for every address. Simple-list attributes read the element's values
// anew at each call, whichever view of the element changed them.

#include <gtest/gtest.h>

#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "KDNDebugUtil.h"
#include "KDNSimpleListAttr.h"
#include "KDNTableAttr.h"
#include "KDNTestSupport.h"
#include "KDNTraceTestSupport.h"

using kdn_test::Outcome;
using kdn_test::ParseRoot;
using kdn_test::XmlOf;

namespace {

const std::string kAssert = "AssertionFailedERR_1003 ";

// A table attribute element whose cells carry the given "row" texts, in
// order (nullptr: a cell without "row"), the n-th cell holding "c<n>".
std::string TableXml(const std::vector<const char*>& iRows) {
  std::string xml = "<a name=\"t\" type=\"GenericTable\">";
  int n = 0;
  for (const char* pcRow : iRows) {
    xml += pcRow ? "<v row=\"" + std::string(pcRow) + "\">" : std::string("<v>");
    xml += "c" + std::to_string(++n) + "</v>";
  }
  return xml + "</a>";
}

std::string ListXml(int iCount) {
  std::string xml = "<a name=\"l\" type=\"GenericSimpleList\">";
  for (int i = 1; i <= iCount; i++) xml += "<v>v" + std::to_string(i) + "</v>";
  return xml + "</a>";
}

// The cell read, or the failure.
std::string Cell(KDNTableAttr& ioTable, int iColumn, int iRow) {
  CATUnicodeString usValue("unread");
  const std::string outcome = Outcome(ioTable.GetValue(iColumn, iRow, &usValue));
  return outcome == "ok" ? usValue.ConvertToStdString() : outcome;
}

std::string Value(const KDNSimpleListAttr& iList, int iIndex) {
  CATUnicodeString usValue("unread");
  const std::string outcome = Outcome(iList.GetValue(iIndex, &usValue));
  return outcome == "ok" ? usValue.ConvertToStdString() : outcome;
}

// Counts the walks of an attribute's children (KDNXmlUtil::GetElements)
// through the method profiler: every scope is counted while it runs.
class ChildWalks : public KDNTraceTest {
 protected:
  void SetUp() override {
    KDNTraceTest::SetUp();
    SetVar("KDN_PERFORMANCE_PRINTALL", "ON");
  }

  // How often iWork walked children: a fresh profiler writes its totals when
  // the outermost scope ends.
  template <class Work>
  int CountWalks(Work iWork) {
    StartTracing("ONT");
    {
      KDNDebugUtil scope("TST::CountWalks", 1);
      iWork();
    }
    const std::regex line(R"(^\s*(\d+) \|.*\| KDNXmlUtil::GetElements:\d+$)");
    std::istringstream in(Output());
    int iWalks = 0;
    for (std::string text; std::getline(in, text);) {
      std::smatch match;
      if (std::regex_match(text, match, line)) iWalks += std::stoi(match[1]);
    }
    return iWalks;
  }
};

TEST_F(ChildWalks, ReadingEveryCellOfATableWalksItsChildrenOnce) {
  std::vector<const char*> rows;
  const char* const rowTexts[] = {"0", "1", "2", "3", "4", "5", "6", "7", "8", "9"};
  for (const char* pcRow : rowTexts)
    for (int column = 0; column < 30; column++) rows.push_back(pcRow);
  CATIDOMElement_var spElement = ParseRoot(TableXml(rows).c_str());
  KDNTableAttr Table(&spElement);

  int iCells = 0;
  const int iWalks = CountWalks([&] {
    int iColumns = 0, iRows = 0;
    ASSERT_EQ(Outcome(Table.GetNumberOfColumns(&iColumns)), "ok");
    ASSERT_EQ(Outcome(Table.GetNumberOfRows(&iRows)), "ok");
    for (int row = 0; row < iRows; row++)
      for (int column = 0; column < iColumns; column++) {
        EXPECT_EQ(Cell(Table, column, row), "c" + std::to_string(row * iColumns + column + 1));
        iCells++;
      }
    // Writing a cell finds it the same way.
    ASSERT_EQ(Outcome(Table.SetValue(29, 9, "last")), "ok");
  });
  EXPECT_EQ(iCells, 300);
  EXPECT_EQ(iWalks, 1);
  EXPECT_EQ(Cell(Table, 29, 9), "last");
}

// Every address answers as a walk of the children would: cells found by the
// exact text of "row", in document order within the row; a row with fewer
// cells than row "0" refused past its end; cells without "row" counted but in
// no row.
TEST(KDNTableAttrCells, EveryAddressAnswersAsBefore) {
  struct Case {
    const char* what;
    std::vector<const char*> rows;
    const char* counts;
    std::vector<std::vector<std::string>> cells;  // column, row, expected
  };
  const Case cases[] = {
      {"rows interleaved", {"0", "1", "0", "1"}, "2x2", {{"0", "0", "c1"}, {"1", "0", "c3"}, {"0", "1", "c2"},
                                                          {"1", "1", "c4"}}},
      {"a row missing, a row beyond the count", {"0", "0", "2", "2"}, "2x2",
       {{"0", "1", kAssert + "Column < RowCells.Size()"}, {"0", "2", kAssert + "Row < NumberOfRows"}}},
      {"a row too short", {"0", "0", "1", "2"}, "2x2",
       {{"0", "1", "c3"}, {"1", "1", kAssert + "Column < RowCells.Size()"}}},
      {"cells without row", {"0", nullptr, "1", nullptr}, "1x4",
       {{"0", "0", "c1"}, {"0", "1", "c3"}, {"0", "2", kAssert + "Column < RowCells.Size()"}}},
      {"row texts other than the decimal", {"0", "00", "01", " 1"}, "1x4",
       {{"0", "0", "c1"}, {"0", "1", kAssert + "Column < RowCells.Size()"}}},
      {"no row 0", {"1", "1"}, "0x0", {{"0", "0", kAssert + "Column < NumberOfColumns"}}},
      {"out of range", {"0", "0"}, "2x1",
       {{"2", "0", kAssert + "Column < NumberOfColumns"}, {"-1", "0", kAssert + "Column >= 0"},
        {"0", "-1", kAssert + "Row >= 0"}, {"0", "1", kAssert + "Row < NumberOfRows"}}},
      {"not whole rows", {"0", "0", "1"}, "2x-", {{"0", "0", kAssert + "Remainder == 0"}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    CATIDOMElement_var spElement = ParseRoot(TableXml(c.rows).c_str());
    KDNTableAttr Table(&spElement);
    int iColumns = -5, iRows = -5;
    ASSERT_EQ(Outcome(Table.GetNumberOfColumns(&iColumns)), "ok");
    const std::string rowsOutcome = Outcome(Table.GetNumberOfRows(&iRows));
    EXPECT_EQ(std::to_string(iColumns) + "x" + (rowsOutcome == "ok" ? std::to_string(iRows) : std::string("-")),
              c.counts);
    for (const std::vector<std::string>& cell : c.cells) {
      SCOPED_TRACE(cell[0] + "," + cell[1]);
      const int column = std::stoi(cell[0]), row = std::stoi(cell[1]);
      EXPECT_EQ(Cell(Table, column, row), cell[2]);
      if (cell[2].rfind(kAssert, 0) == 0) {
        EXPECT_EQ(Outcome(Table.SetValue(column, row, "x")), cell[2]);
      }
    }
  }
}

TEST(KDNTableAttrCells, AnAttributeAssignedAnotherReadsThatOnesCells) {
  CATIDOMElement_var spFirst = ParseRoot(TableXml({"0", "0", "1", "1"}).c_str());
  CATIDOMElement_var spSecond = ParseRoot("<a name=\"u\" type=\"GenericTable\"><v row=\"0\">only</v></a>");
  KDNTableAttr Table(&spFirst);
  KDNTableAttr Other(&spSecond);
  EXPECT_EQ(Cell(Table, 1, 1), "c4");
  EXPECT_EQ(Cell(Other, 0, 0), "only");
  Table = Other;
  EXPECT_EQ(Cell(Table, 0, 0), "only");
  EXPECT_EQ(Cell(Table, 1, 0), kAssert + "Column < NumberOfColumns");
  // A cell written through the copy is the other's cell.
  ASSERT_EQ(Outcome(Table.SetValue(0, 0, "new")), "ok");
  EXPECT_EQ(Cell(Other, 0, 0), "new");
}

TEST(KDNSimpleListAttrCells, ValuesReplacedThroughOneViewAreSeenByTheOthers) {
  CATIDOMElement_var spElement = ParseRoot(ListXml(3).c_str());
  KDNSimpleListAttr List(&spElement);
  KDNSimpleListAttr Copy(List);
  // A second attribute bound to the same element, as another node's view.
  KDNSimpleListAttr Other(&spElement);
  EXPECT_EQ(Value(List, 3), "v3");
  EXPECT_EQ(Value(Copy, 3), "v3");
  EXPECT_EQ(Value(Other, 3), "v3");

  ASSERT_EQ(Outcome(List.SetValues(kdn_test::ListOf({"a", "b", "c", "d"}))), "ok");
  EXPECT_EQ(Value(Copy, 4), "d");
  EXPECT_EQ(Value(Other, 3), "c");
  EXPECT_EQ(Value(Other, 4), "d");
  int iSize = 0;
  ASSERT_EQ(Outcome(Copy.GetSize(&iSize)), "ok");
  EXPECT_EQ(iSize, 4);
  ASSERT_EQ(Outcome(Other.GetSize(&iSize)), "ok");
  EXPECT_EQ(iSize, 4);
  // A value written through the copy lands in the element, not in a value
  // element that was replaced.
  ASSERT_EQ(Outcome(Copy.SetValue(1, "A")), "ok");
  EXPECT_EQ(Value(List, 1), "A");
  EXPECT_EQ(XmlOf(spElement),
            "<a name=\"l\" type=\"GenericSimpleList\"><v>A</v><v>b</v><v>c</v><v>d</v></a>");

  ASSERT_EQ(Outcome(Copy.SetValues(CATListValCATUnicodeString())), "ok");
  EXPECT_EQ(Value(List, 1), kAssert + "Index <= ValueNodes.Size()");
  CATListValCATUnicodeString Values;
  ASSERT_EQ(Outcome(List.GetValues(&Values)), "ok");
  EXPECT_EQ(Values.Size(), 0);
  EXPECT_EQ(List.ToString(), "");
}

TEST(KDNSimpleListAttrCells, AFailedReplacementLeavesTheValuesReadable) {
  CATIDOMElement_var spElement = ParseRoot(ListXml(2).c_str());
  KDNSimpleListAttr List(&spElement);
  EXPECT_EQ(Value(List, 2), "v2");
  // U+FFFF cannot stand in XML: the replacement fails and changes nothing.
  CATListValCATUnicodeString Values = kdn_test::ListOf({"new"});
  Values.Append(CATUnicodeString("bad\xEF\xBF\xBF"));
  EXPECT_NE(Outcome(List.SetValues(Values)), "ok");
  EXPECT_EQ(Value(List, 1), "v1");
  EXPECT_EQ(Value(List, 2), "v2");
  EXPECT_EQ(Value(List, 3), kAssert + "Index <= ValueNodes.Size()");
  ASSERT_EQ(Outcome(List.SetValue(2, "two")), "ok");
  EXPECT_EQ(XmlOf(spElement), "<a name=\"l\" type=\"GenericSimpleList\"><v>v1</v><v>two</v></a>");
}

}  // namespace
