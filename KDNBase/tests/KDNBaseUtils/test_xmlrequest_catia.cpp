// What a request tells the PDM server about a CATIA product: its placement
// matrix, single properties and the properties block with its "modified"
// flag; numbers in the C locale whatever the process locale. The block reads
// CATIA's properties, the reference's file and user-defined properties and
// the load registry as the session holds them.

#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <string>

#include "CATDocument.h"
#include "CATDocumentServices.h"
#include "CATIDocRoots.h"
#include "CATIPrdProperties.h"
#include "CATIProduct.h"
#include "CATMathTransformation.h"
#include "CATNumericLocale.h"
#include "KDNChangedCatiaPropertiesInfo.h"
#include "KDNPdmSessionUtil.h"
#include "KDNPsnTreeUtil.h"
#include "KDNXmlRequestTestSupport.h"

using kdn_test::AttributeOf;
using kdn_test::ChildElements;
using kdn_test::ErrorTextOf;
using kdn_test::Hold;
using kdn_test::TextOf;

namespace {

class XmlRequestCatiaTest : public KDNXmlRequestTest {
 protected:
  void SetUp() override {
    KDNXmlRequestTest::SetUp();
    m_pProduct = KDNXmlRequestFakeProduct::New("PN-1");
    m_spProduct = Hold<CATIProduct_var>(m_pProduct);
    m_spProperties = m_pProduct->ReferenceProperties();
    ASSERT_TRUE(!!m_spProperties);
    m_spProperties->SetNomenclature("Nom");
    m_spProperties->SetDefinition("Def");
    m_spProperties->SetDescriptionRef("Line 1\nLine\t2 & more");
    m_spProperties->SetRevision("A");
    m_pProduct->m_usComponentName = "Comp";
    m_pProduct->m_usSpecType = "Part";
  }

  // The sixteen values of the matrix element, in element order.
  static std::vector<std::string> MatrixValues(const CATUnicodeString& usMatrix) {
    std::vector<std::string> values;
    const CATIDOMElement_var spMatrix = ParseRequest(usMatrix);
    for (const CATIDOMElement_var& spA : ChildElements(spMatrix)) values.push_back(TextOf(spA));
    return values;
  }

  KDNXmlRequestFakeProduct* m_pProduct = nullptr;
  CATIProduct_var m_spProduct;
  CATIPrdProperties_var m_spProperties;  // of the reference
};

// The identity in a session of CAD-neutral names, exactly as written.
TEST_F(XmlRequestCatiaTest, IdentityMatrixGolden) {
  const double Identity[12] = {1, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0};
  CATUnicodeString usXml;
  ASSERT_EQ(S_OK, KDNXmlUtil::AddCatiaMatrixToXml(CATMathTransformation(Identity), &usXml));
  EXPECT_EQ(Text(usXml), Fixture("identity-matrix.xml"));

  // CATIA-specific names once the session says so.
  ASSERT_EQ(S_OK, KDNStoreSession({{"UseCatiaSpecificAttributes", "true"}}));
  usXml = "";
  ASSERT_EQ(S_OK, KDNXmlUtil::AddCatiaMatrixToXml(CATMathTransformation(Identity), &usXml));
  const std::string text = Text(usXml);
  EXPECT_EQ(text.substr(0, 13), "<catiaMatrix>");
  EXPECT_NE(text.find("<a name=\"CatiaMatrix44\">1</a></catiaMatrix>\n"), std::string::npos) << text;
}

// Coefficients go row by row into 11 to 43, the fourth column is fixed;
// each written as "%.16g" writes it.
TEST_F(XmlRequestCatiaTest, MatrixValuesAreWrittenWithSixteenDigits) {
  const double Coef[12] = {1.0 / 3, 0.1, 1, -2.5, 1e-20, 0.1 + 0.2, 123456789.123, -0.0, 1e300, 4.9e-324, 7, 8};
  CATUnicodeString usXml;
  ASSERT_EQ(S_OK, KDNXmlUtil::AddCatiaMatrixToXml(CATMathTransformation(Coef), &usXml));
  const std::vector<std::string> values = MatrixValues(usXml);
  const std::vector<std::string> expected = {"0.3333333333333333",
                                             "0.1",
                                             "1",
                                             "0",
                                             "-2.5",
                                             "9.999999999999999e-21",
                                             "0.3",
                                             "0",
                                             "123456789.123",
                                             "-0",
                                             "1e+300",
                                             "0",
                                             "4.940656458412465e-324",
                                             "7",
                                             "8",
                                             "1"};
  EXPECT_EQ(values, expected);
}

// With a decimal-comma locale in force the values and the clearance are
// still written with ".", and the locale is the user's afterwards, never
// switched on the way.
TEST_F(XmlRequestCatiaTest, NumbersIgnoreADecimalCommaLocale) {
  const std::string comma = CATFindDecimalCommaLocale();
  if (comma.empty()) GTEST_SKIP() << "no locale with a decimal comma is installed";
  const std::string saved = CATGetNumericLocale();
  ASSERT_TRUE(CATSetNumericLocale(comma.c_str()));
  const double Coef[12] = {2.5, 0.125, 1, 0, 1, 0, 0, 0, 1, 1234.5, -0.75, 3};
  CATUnicodeString usMatrix;
  const HRESULT hr = KDNXmlUtil::AddCatiaMatrixToXml(CATMathTransformation(Coef), &usMatrix);
  const std::string during = CATGetNumericLocale();
  const char cPoint = CATGetDecimalPoint();
  CATSetNumericLocale(saved.c_str());
  ASSERT_EQ(S_OK, hr);
  EXPECT_EQ(during, comma);
  EXPECT_EQ(cPoint, ',');
  const std::vector<std::string> values = MatrixValues(usMatrix);
  ASSERT_EQ(values.size(), 16u);
  EXPECT_EQ(values[0], "2.5");
  EXPECT_EQ(values[1], "0.125");
  EXPECT_EQ(values[12], "1234.5");
  EXPECT_EQ(values[13], "-0.75");
}

// A property: name and value escaped once; an empty name is refused.
TEST_F(XmlRequestCatiaTest, PropertyElementEscapesNameAndValue) {
  CATUnicodeString usXml;
  ASSERT_EQ(S_OK, KDNXmlUtil::AddCatiaPropertyAttrToXml("Mass & Volume", "<1 kg>", &usXml));
  EXPECT_EQ(Text(usXml), "<a name=\"Mass &amp; Volume\">&lt;1 kg&gt;</a>");
  EXPECT_EQ(ErrorTextOf(KDNXmlUtil::AddCatiaPropertyAttrToXml("", "v", &usXml)),
            "AssertionFailedERR_1003 usPropName != \"\"");
  EXPECT_EQ(ErrorTextOf(KDNXmlUtil::AddCatiaPropertyAttrToXml("n", "v", nullptr)),
            "AssertionFailedERR_1003 pusXmlRequest != NULL");
}

// The whole block of a product with an enclosing element: every row in its
// place, the reference description keeping its line break and tab, the
// other values escaped with control characters gone.
TEST_F(XmlRequestCatiaTest, PropertiesBlockGolden) {
  ASSERT_EQ(S_OK, KDNStoreSession({{"UseCatiaSpecificAttributes", "true"},
                                   {"CustomMethod_ContextProduct", "kdnContext"},
                                   {"UseBomPartStructure", "true"},
                                   {"UseNonBom3DCadDocs", "true"}}));
  KDNGlobVarsUtil::SetContextProduct("Car", "C-1");
  m_spProperties->SetNomenclature("Bolt\t<M8>");
  m_spProperties->SetUserProperty("Material", "Steel");
  m_spProperties->SetUserProperty("Mass & Weight", "1\"5");
  m_pProduct->m_usOriginatedFromCad = "CAD-9";
  m_pProduct->m_bIsNonBomNode = TRUE;
  CATUnicodeString usXml;
  ASSERT_EQ(S_OK, KDNXmlUtil::CatiaPropertiesToXml(m_spProduct, &usXml, "psnNode"));
  EXPECT_EQ(Text(usXml), Fixture("properties-block.xml"));
  const CATIDOMElement_var spRoot = ParseRequest(usXml);
  const CATIDOMElement_var spDescription = ChildElements(ChildElements(spRoot)[0])[3];
  EXPECT_EQ(AttributeOf(spDescription, "name"), "CatiaDescriptionReference");
  EXPECT_EQ(TextOf(spDescription), "Line 1\nLine\t2 & more");
}

// Without an enclosing tag: the properties element alone. Rows that depend
// on the session or the product: no origin without a CAD origin, the part
// origin written empty, no context product without the session's method, no
// BOM flag outside BOM mode with non-BOM documents.
TEST_F(XmlRequestCatiaTest, PropertiesBlockRowsFollowSessionAndProduct) {
  CATUnicodeString usXml;
  ASSERT_EQ(S_OK, KDNXmlUtil::CatiaPropertiesToXml(m_spProduct, &usXml, ""));
  EXPECT_EQ(Text(usXml),
            "<cadProperties><a name=\"CadPartNumber\">PN-1</a><a name=\"CadNomenclature\">Nom</a>"
            "<a name=\"CadDefinition\">Def</a><a name=\"CadDescriptionReference\">Line 1\nLine\t2 &amp; more</a>"
            "<a name=\"CadRevision\">A</a><a name=\"CadFileName\">PN-1.CATPart</a>"
            "<a name=\"CadUDPDisplayNames\"></a><a name=\"CadUDPNames\"></a><a name=\"CadUDPValues\"></a>"
            "<a name=\"CadComponentName\" >Comp</a><a name=\"CadPsnSpecType\" >Part</a></cadProperties>");

  // The reference description keeps tab and line feed, never what XML
  // cannot carry.
  m_spProperties->SetDescriptionRef(CATUnicodeString(std::u16string_view(u"a\u000Cb\n\uFFFFc\td\u0001")));
  usXml = "";
  ASSERT_EQ(S_OK, KDNXmlUtil::CatiaPropertiesToXml(m_spProduct, &usXml, ""));
  EXPECT_EQ(TextOf(ChildElements(ParseRequest(usXml))[3]), "ab\nc\td");

  m_pProduct->m_usOriginatedFromPart = "PART-7";  // no CAD origin: neither
  usXml = "";
  ASSERT_EQ(S_OK, KDNXmlUtil::CatiaPropertiesToXml(m_spProduct, &usXml, ""));
  EXPECT_EQ(Text(usXml).find("OriginatedFrom"), std::string::npos);

  m_pProduct->m_usOriginatedFromCad = "CAD-1";
  m_pProduct->m_usOriginatedFromPart = "";
  ASSERT_EQ(S_OK, KDNStoreSession({{"CustomMethod_ContextProduct", "kdnContext"}}));
  usXml = "";
  ASSERT_EQ(S_OK, KDNXmlUtil::CatiaPropertiesToXml(m_spProduct, &usXml, ""));
  EXPECT_NE(Text(usXml).find("<a name= \"OriginatedFromCad\">CAD-1</a><a name= \"OriginatedFromPart\"></a>"
                             "<a name= \"ContextProduct\"></a><a name= \"ContextProductId\"></a>"),
            std::string::npos)
      << Text(usXml);
}

// A property that cannot be read fails the block: nothing of it is written,
// so no property goes out empty because its reading failed.
TEST_F(XmlRequestCatiaTest, APropertyThatCannotBeReadFailsTheBlock) {
  // A stand-in reference: itself an instance whose properties are those of
  // a saved reference, shown in the fake document or in none (its file name
  // cannot be had), and without CATIA's automation object (its user-defined
  // properties cannot be read).
  KDNXmlRequestFakeProduct* pStandIn = KDNXmlRequestFakeProduct::New("PN-1");
  const CATIProduct_var spStandIn = Hold<CATIProduct_var>(pStandIn);
  KDNDumpFakeProductDoc* pStandInDoc = KDNDumpFakeProductDoc::New("/tmp/kdn-standin/PN-1.CATPart", "PN-1.CATPart");
  const CATBaseUnknown_var spStandInDoc = Hold<CATBaseUnknown_var>(pStandInDoc);
  struct Case {
    const char* pcProduct;  // a failing operation of the product, or null
    int iReference;         // 0: the saved one, 1: the stand-in in no document, 2: in the fake document
    const char* pcError;
  } kCases[] = {
      {"GetProductProperties", 0, "HResultFailedERR_1001 spIPrdProperties->GetProperties"},
      {nullptr, 1, "AssertionFailedERR_1003 *ppDocument != NULL"},  // the reference's file name
      {nullptr, 2, "NoInterfaceERR_1002 spIAProduct"},               // its user-defined properties
      {"GetOriginatedFrom", 0, "HResultFailedERR_1001 spIPsnNode->GetOriginatedFrom"},
      {"GetPsnNodeType", 0, "HResultFailedERR_1001 spIPsnNode->GetPsnNodeType"},
  };
  const CATIProduct_var spSaved = m_pProduct->GetReferenceProduct();
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.pcError);
    m_pProduct->m_Fail.clear();
    if (c.pcProduct) m_pProduct->m_Fail.insert(c.pcProduct);
    pStandIn->m_pDocument = c.iReference == 2 ? pStandInDoc : nullptr;
    m_pProduct->SetReference(c.iReference == 0 ? spSaved : spStandIn);
    CATUnicodeString usXml("<o>");
    EXPECT_EQ(ErrorTextOf(KDNXmlUtil::CatiaPropertiesToXml(m_spProduct, &usXml, "")), c.pcError);
    EXPECT_EQ(Text(usXml), "<o>");
  }
  m_pProduct->m_Fail.clear();
  m_pProduct->SetReference(spSaved);
  pStandIn->m_pDocument = nullptr;

  // A product without CATIA's properties; one with an empty part number.
  KDNDumpFakeProduct* pBare = KDNDumpFakeProduct::NewReference("PN-1");
  const CATIProduct_var spBare = Hold<CATIProduct_var>(pBare);
  CATUnicodeString usXml;
  EXPECT_EQ(ErrorTextOf(KDNXmlUtil::CatiaPropertiesToXml(spBare, &usXml, "")), "NoInterfaceERR_1002 spIPrdProperties");
  m_pProduct->m_usPartNumber = "";
  EXPECT_EQ(ErrorTextOf(KDNXmlUtil::CatiaPropertiesToXml(m_spProduct, &usXml, "")),
            "AssertionFailedERR_1003 usPartNumber != \"\"");
  EXPECT_EQ(Text(usXml), "");

  // In BOM mode with non-BOM documents the BOM kind is a property too.
  m_pProduct->m_usPartNumber = "PN-1";
  ASSERT_EQ(S_OK, KDNStoreSession({{"UseBomPartStructure", "true"}, {"UseNonBom3DCadDocs", "true"}}));
  m_pProduct->m_Fail.insert("GetPdmNodeType");
  EXPECT_EQ(ErrorTextOf(KDNXmlUtil::CatiaPropertiesToXml(m_spProduct, &usXml, "")),
            "HResultFailedERR_1001 spIPsnNode->GetPdmNodeType");
  m_pProduct->m_Fail.clear();
  EXPECT_EQ(Text(usXml), "");

  EXPECT_EQ(ErrorTextOf(KDNXmlUtil::CatiaPropertiesToXml(CATIProduct_var(), &usXml, "")),
            "NoInterfaceERR_1002 spIProduct");
  EXPECT_EQ(ErrorTextOf(KDNXmlUtil::CatiaPropertiesToXml(m_spProduct, nullptr, "")),
            "AssertionFailedERR_1003 pusXmlString != NULL");
}

// The "modified" flag: a dirty document; else, with new generations
// propagated, a child instance recorded at load whose relation carries a
// non-empty as-saved id.
TEST_F(XmlRequestCatiaTest, ModifiedFlagFollowsTheDocumentAndTheLoadedChildren) {
  auto Flag = [&]() {
    CATUnicodeString usXml;
    const HRESULT hr = KDNXmlUtil::CatiaPropertiesToXml(m_spProduct, &usXml, "psnNode");
    if (FAILED(hr)) return ErrorTextOf(hr);
    const std::string text = Text(usXml);
    return text.substr(0, text.find('>') + 1);
  };
  EXPECT_EQ(Flag(), "<psnNode modified=\"false\" >");
  m_pProduct->m_bDirty = TRUE;
  EXPECT_EQ(Flag(), "<psnNode modified=\"true\" >");
  m_pProduct->m_bDirty = FALSE;

  // The load registry recorded three child instances of PN-1, two of them
  // with their relation in the session's graph.
  const KDNIPdmObjNode_var spParent = Hold<KDNIPdmObjNode_var>(KDNXmlRequestFakeObjNode::New("P", "Part"));
  KDNXmlRequestFakeRelNode* pEmptyId = KDNXmlRequestFakeRelNode::New("R1", "Part BOM", "P", "C1");
  const KDNIPdmRelNode_var spEmptyId = Hold<KDNIPdmRelNode_var>(pEmptyId);
  pEmptyId->SetKdnInfo({{"KdnAsSavedId", ""}});
  KDNXmlRequestFakeRelNode* pWithId = KDNXmlRequestFakeRelNode::New("R2", "Part BOM", "P", "C2");
  const KDNIPdmRelNode_var spWithId = Hold<KDNIPdmRelNode_var>(pWithId);
  pWithId->SetKdnInfo({{"KdnAsSavedId", "AS-1"}});
  for (KDNXmlRequestFakeRelNode* pRel : {pEmptyId, pWithId}) {
    pRel->m_spLeftObject = spParent;
    pRel->m_spRightObject = spParent;
  }
  KDNFakePdmNodeCont::AddNode("R1", spEmptyId);
  KDNFakePdmNodeCont::AddNode("R2", spWithId);
  ASSERT_EQ(S_OK, g_KDNLoadManager.SetChildInstanceInfosAtLoad("PN-1", kdn_test::ListOf({"P/C1.1", "P/C9.1", "P/C2.1"}),
                                                               0));
  ASSERT_EQ(S_OK, g_KDNLoadManager.AddStructurePdmRelation(spEmptyId, "P", "C1.1", ""));
  ASSERT_EQ(S_OK, g_KDNLoadManager.AddStructurePdmRelation(spWithId, "P", "C2.1", ""));
  EXPECT_EQ(Flag(), "<psnNode modified=\"false\" >");  // not propagated

  ASSERT_EQ(S_OK, KDNStoreSession({{"ClaimedIsNewGenAttr", "x"}}));
  ASSERT_TRUE(KDNPdmSessionUtil::PropagateNewGen());
  EXPECT_EQ(Flag(), "<psnNode modified=\"true\" >");
  ASSERT_EQ(S_OK, g_KDNLoadManager.RemoveInstanceInfoToRelLink("P/C2.1", TRUE));
  EXPECT_EQ(Flag(), "<psnNode modified=\"false\" >");

  m_pProduct->m_Fail.insert("DocumentIsDirty");
  EXPECT_EQ(Flag(), "HResultFailedERR_1001 spIPsnNode->DocumentIsDirty");
}

// The user-defined properties come from the product tree: the reference's
// properties as the three list entries (display names, names, values); a
// reference without any gives the entries empty.
TEST_F(XmlRequestCatiaTest, TheUserDefinedPropertiesAreTheReferences) {
  const auto Read = [](const CATIProduct_var& spProduct, KDNChangedCatiaPropertiesInfo* pInfo) {
    return KDNPsnTreeUtil::GetAllUserDefinedProperties(spProduct, pInfo);
  };
  CATDocument* pPart = nullptr;
  ASSERT_EQ(CATDocumentServices::New("Part", pPart), S_OK);
  const CATIDocRoots_var spRoots(pPart);
  ASSERT_TRUE(!!spRoots);
  CATListValCATBaseUnknown_var* pRoots = spRoots->GiveDocRoots();
  ASSERT_TRUE(pRoots && pRoots->Size() == 1);
  const CATIProduct_var spRoot((*pRoots)[1]);
  delete pRoots;
  ASSERT_TRUE(!!spRoot);
  auto Entries = [&]() {
    KDNChangedCatiaPropertiesInfo Info;
    const HRESULT hr = Read(spRoot, &Info);
    if (FAILED(hr)) return ErrorTextOf(hr);
    CATListValCATUnicodeString Names, Values;
    EXPECT_EQ(Info.GetChangedCatiaProperties(&Names, &Values), S_OK);
    std::string Out;
    for (int i = 1; i <= Names.Size(); i++) Out += Text(Names[i]) + "=" + Text(Values[i]) + ";";
    return Out;
  };
  const std::string Display = Text(KDNPdmSessionUtil::GetUDPDisplayNamesAttribute());
  const std::string Names = Text(KDNPdmSessionUtil::GetUDPNamesAttribute());
  const std::string Values = Text(KDNPdmSessionUtil::GetUDPValuesAttribute());
  EXPECT_EQ(Entries(), Display + "=;" + Names + "=;" + Values + "=;");
  const CATIPrdProperties_var spProperties(spRoot);
  ASSERT_TRUE(!!spProperties);
  spProperties->SetUserProperty("Material", "Steel");
  spProperties->SetUserProperty("Mass", "1.5");
  EXPECT_EQ(Entries(), Display + "={Material}{Mass};" + Names + "={Material}{Mass};" + Values + "={Steel}{1.5};");
  CATDocumentServices::Remove(*pPart);
}

}  // namespace
