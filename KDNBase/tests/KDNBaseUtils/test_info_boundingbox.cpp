// The PDM bounding box of an object (six plain attributes the schema names)
// and the comparison of two boxes within 1e-7.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "CATMathBox.h"
#include "CATNumericLocale.h"
#include "KDNCurrentSchemaTestSupport.h"
#include "KDNFakeNodes.h"
#include "KDNInfoTestNodes.h"
#include "KDNInfoUtil.h"
#include "KDNTestSupport.h"
#include "KDNTraceTestSupport.h"

namespace {

using kdn_current_schema_test::CurrentSchema;
using kdn_current_schema_test::SchemaXml;
using kdn_test::Outcome;

// A PDM object node with plain string attributes, read through
// KDNINodeAttributes; it records the two flags of every read.
class InfoBoxTestNode : public KDNFakePdmObjNode {
  CATDeclareClass;

 public:
  static KDNIPdmNode_var Make(const std::map<std::string, std::string>& iAttrs, InfoBoxTestNode** ppNode = nullptr) {
    InfoBoxTestNode* pNode = new InfoBoxTestNode();
    pNode->m_Attrs = iAttrs;
    if (ppNode) *ppNode = pNode;
    return kdn_test::Hold<KDNIPdmNode_var>(pNode);
  }

  std::map<std::string, std::string> m_Attrs;
  // "<name>:<first list value>/<display value>" per read, joined by " ".
  std::string m_Reads;

  HRESULT GetStringAttributeValue(const CATUnicodeString& usAttrName, CATUnicodeString* pusValue,
                                  CATBoolean bFirstListValue, CATBoolean bDisplayValue) override {
    const std::string name = usAttrName.ConvertToChar();
    m_Reads += (m_Reads.empty() ? "" : " ") + name + ":" + std::to_string(bFirstListValue) + "/" +
               std::to_string(bDisplayValue);
    const auto it = m_Attrs.find(name);
    if (it == m_Attrs.end()) return E_FAIL;
    *pusValue = it->second.c_str();
    return S_OK;
  }
  using KDNFakePdmObjNode::GetStringAttributeValue;
};

}  // namespace

CATImplementClass(InfoBoxTestNode, Implementation, KDNFakePdmObjNode, CATNull);

namespace {

const char* const kInfoBoxAttrNames[6] = {"bb_x_min", "bb_x_max", "bb_y_min", "bb_y_max", "bb_z_min", "bb_z_max"};

SchemaXml InfoBoxSchema() {
  SchemaXml xml;
  xml.Add(
      "<boundingBoxAttributes><boundingBoxXMinAttr name=\"bb_x_min\"/><boundingBoxXMaxAttr name=\"bb_x_max\"/>"
      "<boundingBoxYMinAttr name=\"bb_y_min\"/><boundingBoxYMaxAttr name=\"bb_y_max\"/>"
      "<boundingBoxZMinAttr name=\"bb_z_min\"/><boundingBoxZMaxAttr name=\"bb_z_max\"/></boundingBoxAttributes>");
  return xml;
}

// The six attributes from "xmin xmax ymin ymax zmin zmax"; "-" leaves one out,
// "''" makes it empty.
std::map<std::string, std::string> InfoBoxAttrs(const std::vector<std::string>& iValues) {
  std::map<std::string, std::string> attrs;
  for (size_t i = 0; i < iValues.size() && i < 6; i++) {
    if (iValues[i] == "-") continue;
    attrs[kInfoBoxAttrNames[i]] = iValues[i] == "''" ? "" : iValues[i];
  }
  return attrs;
}

// The box's limits joined by " " in the default stream format, or "empty".
std::string InfoBoxLimitsOf(const CATMathBox& iBox) {
  double d[6];
  if (FAILED(iBox.GetLimits(d[0], d[1], d[2], d[3], d[4], d[5]))) return "empty";
  std::ostringstream os;
  for (int i = 0; i < 6; i++) os << (i ? " " : "") << d[i];
  return os.str();
}

// "<outcome> valid=<flag> <limits>" of reading the node's box into a box that
// held limits before.
std::string InfoBoxRead(const KDNIPdmNode_var& spIPdmNode) {
  CATMathBox Box(1, 2, 3, 4, 5, 6);
  unsigned char bValid = 7;
  const std::string outcome = Outcome(KDNInfoUtil::GetBoundingBoxFromPdm(spIPdmNode, &Box, &bValid));
  return outcome + " valid=" + std::to_string(bValid) + " " + InfoBoxLimitsOf(Box);
}

class InfoBoundingBox : public ::testing::Test {};

TEST_F(InfoBoundingBox, ReadsTheSixSchemaNamedAttributesAsFiniteNumbers) {
  CurrentSchema current(InfoBoxSchema());
  struct Row {
    std::vector<std::string> values;
    const char* pcExpected;
  };
  const std::vector<Row> rows = {
      {{"0", "10", "0", "20", "0", "30"}, "ok valid=1 0 10 0 20 0 30"},
      {{"-1.5", "2.5e1", " 3 ", "+4", "-0.25", "1E2"}, "ok valid=1 -1.5 25 3 4 -0.25 100"},
      // All zero is a box, not the empty box.
      {{"0", "0", "0", "0", "0", "0"}, "ok valid=1 0 0 0 0 0 0"},
      // A missing or empty value: no box, no failure; what was read is dropped.
      {{"0", "10", "0", "20", "0", "-"}, "ok valid=0 empty"},
      {{"''", "10", "0", "20", "0", "30"}, "ok valid=0 empty"},
      // A value that is no finite number: a plain failure.
      {{"0", "10", "abc", "20", "0", "30"}, "fail valid=0 empty"},
      {{"0", "10", "0", "20", "0", "nan"}, "fail valid=0 empty"},
      {{"inf", "10", "0", "20", "0", "30"}, "fail valid=0 empty"},
      {{"0", "1e999", "0", "20", "0", "30"}, "fail valid=0 empty"},
      {{"0", "10", "0", "1,5", "0", "30"}, "fail valid=0 empty"},
      {{"0", "12abc", "0", "20", "0", "30"}, "fail valid=0 empty"},
      // The values are read in the order X min ... Z max and the first
      // missing or unreadable one decides.
      {{"0", "-", "abc", "20", "0", "30"}, "ok valid=0 empty"},
      {{"0", "abc", "0", "-", "0", "30"}, "fail valid=0 empty"},
  };
  for (const Row& row : rows) {
    std::string text;
    for (const std::string& v : row.values) text += "[" + v + "]";
    SCOPED_TRACE(text);
    EXPECT_EQ(row.pcExpected, InfoBoxRead(InfoBoxTestNode::Make(InfoBoxAttrs(row.values))));
  }
}

TEST_F(InfoBoundingBox, ReadsPlainAttributesWithDisplayConversionAndNoListFallback) {
  CurrentSchema current(InfoBoxSchema());
  InfoBoxTestNode* pNode = nullptr;
  const KDNIPdmNode_var spIPdmNode = InfoBoxTestNode::Make(InfoBoxAttrs({"0", "1", "2", "3", "4", "5"}), &pNode);
  EXPECT_EQ("ok valid=1 0 1 2 3 4 5", InfoBoxRead(spIPdmNode));
  EXPECT_EQ("bb_x_min:0/1 bb_x_max:0/1 bb_y_min:0/1 bb_y_max:0/1 bb_z_min:0/1 bb_z_max:0/1", pNode->m_Reads);
}

TEST_F(InfoBoundingBox, TheDecimalPointHoldsInACommaLocale) {
  const std::string comma = CATFindDecimalCommaLocale();
  if (comma.empty()) GTEST_SKIP() << "no locale with a decimal comma installed";
  CurrentSchema current(InfoBoxSchema());
  const std::string saved = CATGetNumericLocale();
  ASSERT_TRUE(CATSetNumericLocale(comma.c_str()));
  const std::string result =
      InfoBoxRead(InfoBoxTestNode::Make(InfoBoxAttrs({"0.5", "1000.5", "-2.25", "3", "0.001", "7e-1"})));
  const std::string commaValue = InfoBoxRead(InfoBoxTestNode::Make(InfoBoxAttrs({"0,5", "1", "2", "3", "4", "5"})));
  CATSetNumericLocale(saved.c_str());
  EXPECT_EQ("ok valid=1 0.5 1000.5 -2.25 3 0.001 0.7", result);
  EXPECT_EQ("fail valid=0 empty", commaValue);
}

TEST_F(InfoBoundingBox, RefusesWhatCannotBeRead) {
  const KDNIPdmNode_var spBoxNode = InfoBoxTestNode::Make(InfoBoxAttrs({"0", "1", "2", "3", "4", "5"}));
  {
    // Bounding boxes not enabled: a plain failure, nothing read.
    CurrentSchema current{SchemaXml()};
    InfoBoxTestNode* pNode = nullptr;
    const KDNIPdmNode_var spIPdmNode = InfoBoxTestNode::Make(InfoBoxAttrs({"0", "1", "2", "3", "4", "5"}), &pNode);
    EXPECT_EQ("fail valid=0 empty", InfoBoxRead(spIPdmNode));
    EXPECT_EQ("", pNode->m_Reads);
  }
  {
    CurrentSchema current(InfoBoxSchema());
    // A node without the attribute interface, and no node.
    EXPECT_EQ("NoInterfaceERR_1002 spINodeAttributes valid=0 empty",
              InfoBoxRead(KDNInfoTestNode::Make("K1", "Part", "")));
    EXPECT_EQ("NoInterfaceERR_1002 spINodeAttributes valid=0 empty", InfoBoxRead(KDNIPdmNode_var()));
    // Null outputs.
    CATMathBox Box;
    unsigned char bValid = 7;
    EXPECT_EQ(kdn_test::kAssertionFailed + "pMathBox != NULL",
              Outcome(KDNInfoUtil::GetBoundingBoxFromPdm(spBoxNode, nullptr, &bValid)));
    EXPECT_EQ(7, bValid);
    EXPECT_EQ(kdn_test::kAssertionFailed + "pbBoxIsValid != NULL",
              Outcome(KDNInfoUtil::GetBoundingBoxFromPdm(spBoxNode, &Box, nullptr)));
  }
  {
    // No schema: the enablement test fails, its error (the missing schema
    // file) passed on.
    CurrentSchema none;
    const std::string result = InfoBoxRead(spBoxNode);
    EXPECT_EQ(0u, result.find("KDNMessageUtil.FileDoesNotExist_1150 ")) << result;
    EXPECT_NE(std::string::npos, result.find(" valid=0 empty")) << result;
  }
}

// ---- comparison ----

std::string InfoBoxCompare(const CATMathBox& iOne, const CATMathBox& iTwo) {
  unsigned char bEqual = 7;
  const std::string outcome = Outcome(KDNInfoUtil::CompareBoundingBoxInfo(iOne, iTwo, &bEqual));
  return outcome + " " + std::to_string(bEqual);
}

CATMathBox InfoBoxWith(int iPosition, double iValue) {
  double d[6] = {0, 10, 0, 20, 0, 30};
  if (iPosition >= 0) d[iPosition] = iValue;
  return CATMathBox(d[0], d[1], d[2], d[3], d[4], d[5]);
}

TEST_F(InfoBoundingBox, BoxesAreEqualWithinAClosedBandOf1eMinus7) {
  const CATMathBox Empty;
  const CATMathBox Base = InfoBoxWith(-1, 0);
  EXPECT_EQ("ok 1", InfoBoxCompare(Empty, CATMathBox()));
  EXPECT_EQ("ok 0", InfoBoxCompare(Empty, Base));
  EXPECT_EQ("ok 0", InfoBoxCompare(Base, Empty));
  EXPECT_EQ("ok 0", InfoBoxCompare(Empty, CATMathBox(0, 0, 0, 0, 0, 0)));
  EXPECT_EQ("ok 1", InfoBoxCompare(Base, InfoBoxWith(-1, 0)));

  const double kNaN = std::numeric_limits<double>::quiet_NaN();
  const double kBase[6] = {0, 10, 0, 20, 0, 30};
  for (int i = 0; i < 6; i++) {
    SCOPED_TRACE("limit " + std::to_string(i));
    // Every limit counts, in either order: 1e-7 apart is equal, 2e-7 is not.
    EXPECT_EQ("ok 1", InfoBoxCompare(Base, InfoBoxWith(i, kBase[i] + 1e-7)));
    EXPECT_EQ("ok 1", InfoBoxCompare(InfoBoxWith(i, kBase[i] + 1e-7), Base));
    EXPECT_EQ("ok 0", InfoBoxCompare(Base, InfoBoxWith(i, kBase[i] + 2e-7)));
    EXPECT_EQ("ok 0", InfoBoxCompare(InfoBoxWith(i, kBase[i] - 2e-7), Base));
    // A limit that is not a number is never equal, not even to itself.
    EXPECT_EQ("ok 0", InfoBoxCompare(InfoBoxWith(i, kNaN), Base));
    EXPECT_EQ("ok 0", InfoBoxCompare(Base, InfoBoxWith(i, kNaN)));
    EXPECT_EQ("ok 0", InfoBoxCompare(InfoBoxWith(i, kNaN), InfoBoxWith(i, kNaN)));
  }

  CATMathBox Box;
  EXPECT_EQ(kdn_test::kAssertionFailed + "pbEqual != NULL",
            Outcome(KDNInfoUtil::CompareBoundingBoxInfo(Box, Box, nullptr)));
}

class InfoBoundingBoxTrace : public KDNTraceTest {};

TEST_F(InfoBoundingBoxTrace, TracesTheLimitsOfEqualAndUnequalBoxes) {
  StartTracing("ON1");
  unsigned char bEqual = FALSE;
  ASSERT_EQ(S_OK, KDNInfoUtil::CompareBoundingBoxInfo(CATMathBox(0, 10, -1.5, 20, 0, 30),
                                                       CATMathBox(0, 10, -1.5, 20, 0, 30), &bEqual));
  EXPECT_EQ("KDNInfoUtil::CompareBoundingBoxInfo -> equal:[0/10], [-1.5/20], [0/30]\n", Output());
  ASSERT_EQ(S_OK, KDNInfoUtil::CompareBoundingBoxInfo(CATMathBox(0, 10, 0, 20, 0, 30),
                                                       CATMathBox(0, 10, 0, 20, 0, 31), &bEqual));
  EXPECT_EQ(
      "KDNInfoUtil::CompareBoundingBoxInfo -> bounding boxes not equal:\n"
      "one:[0/10], [0/20], [0/30]\n"
      "two:[0/10], [0/20], [0/31]\n",
      Output());
  // Empty boxes are traced too, an empty box's limits as 0.
  ASSERT_EQ(S_OK, KDNInfoUtil::CompareBoundingBoxInfo(CATMathBox(), CATMathBox(), &bEqual));
  EXPECT_EQ("KDNInfoUtil::CompareBoundingBoxInfo -> equal:[0/0], [0/0], [0/0]\n", Output());
  ASSERT_EQ(S_OK, KDNInfoUtil::CompareBoundingBoxInfo(CATMathBox(), CATMathBox(0, 10, 0, 20, 0, 30), &bEqual));
  EXPECT_EQ(
      "KDNInfoUtil::CompareBoundingBoxInfo -> bounding boxes not equal:\n"
      "one:[0/0], [0/0], [0/0]\n"
      "two:[0/10], [0/20], [0/30]\n",
      Output());
  // Level 2 writes no content lines.
  StartTracing("ON2");
  ASSERT_EQ(S_OK, KDNInfoUtil::CompareBoundingBoxInfo(CATMathBox(0, 10, 0, 20, 0, 30),
                                                       CATMathBox(0, 10, 0, 20, 0, 31), &bEqual));
  EXPECT_EQ("", Output());
}

}  // namespace
