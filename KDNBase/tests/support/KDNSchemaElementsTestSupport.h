#ifndef KDNSchemaElementsTestSupport_h
#define KDNSchemaElementsTestSupport_h
// Test support for the schema's element classes: parsing an XML text into
// its root element, reading the error a failed call left, and a fixture that
// makes a schema current (the minimal schema with the relations, PDM trees
// or settings a test adds) for the queries that ask the current schema.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "CATError.h"
#include "CATIDOMElement.h"
#include "CATListOfCATUnicodeString.h"
#include "CATUnicodeString.h"
#include "KDNCurrentSchemaTestSupport.h"
#include "KDNSchemaUtil.h"
#include "KDNTestSupport.h"

namespace KDNSchemaElementsTest {

// The root element of the XML text (null, and a test failure, when it does
// not parse).
inline CATIDOMElement_var Parse(const CATUnicodeString& usText) { return kdn_test::ParseRoot(usText); }

// The path of a file of the schema fixtures.
inline std::string FixturePath(const char* iFileName) { return kdn_test::SchemaFixtureDir() + "/" + iFileName; }

// "<key> <first parameter>" of the error filed under hr, "<none>" for a
// plain failure.
inline std::string ErrorOf(HRESULT hr) { return kdn_test::ErrorOrNone(hr); }

// The parameters of the error filed under hr.
inline std::vector<std::string> ParametersOf(HRESULT hr, int iCount) {
  std::vector<std::string> parameters;
  CATError* pError = CATError::CATGetLastError(hr);
  if (!pError) return parameters;
  for (int i = 1; i <= iCount; ++i) parameters.push_back(pError->GetNLSParameter(i).ConvertToStdString());
  pError->Release();
  return parameters;
}

using kdn_test::Strings;

// Reads a new object of class T (through its factory) from the XML text;
// the caller deletes it. *pHR receives the reading's result.
template <class T>
T* Read(const std::string& iXml, HRESULT* pHR = nullptr) {
  T* pObject = static_cast<T*>(T::CreateObject());
  const HRESULT hr = pObject->InitFromElement(Parse(iXml.c_str()));
  if (pHR)
    *pHR = hr;
  else
    EXPECT_EQ(S_OK, hr) << ErrorOf(hr) << " reading " << iXml;
  return pObject;
}

// The same, owned by the caller's pointer.
template <class T>
std::unique_ptr<T> Own(const std::string& iXml) {
  return std::unique_ptr<T>(Read<T>(iXml.c_str()));
}

// The text with the five markup characters escaped, for attribute values.
inline std::string XmlEscaped(const std::string& iText) {
  std::string text;
  for (char c : iText) {
    switch (c) {
      case '&': text += "&amp;"; break;
      case '<': text += "&lt;"; break;
      case '>': text += "&gt;"; break;
      case '"': text += "&quot;"; break;
      case '\'': text += "&apos;"; break;
      default: text += c;
    }
  }
  return text;
}

// A "relation" element of the schema with its two relationship names (an
// empty name: no such element).
inline std::string RelationXml(const std::string& iName, const std::string& iLeftToRight,
                               const std::string& iRightToLeft) {
  std::string xml = "<relation name=\"" + XmlEscaped(iName) +
                    "\" displayName=\"D\" icon=\"I\" createAllowed=\"true\" expandAllowed=\"true\">";
  if (!iLeftToRight.empty()) xml += "<leftToRightRelationship name=\"" + XmlEscaped(iLeftToRight) + "\"/>";
  if (!iRightToLeft.empty()) xml += "<rightToLeftRelationship name=\"" + XmlEscaped(iRightToLeft) + "\"/>";
  return xml + "</relation>";
}

// A current schema for the whole test: none until InstallSchema.
class CurrentSchemaTest : public ::testing::Test {
 protected:
  void SetUp() override { m_pCurrentSchema = std::make_unique<kdn_current_schema_test::CurrentSchema>(); }
  void TearDown() override { m_pCurrentSchema.reset(); }
  // Makes the minimal schema with the elements current (replacing the schema
  // current before).
  void InstallSchema(const std::string& iElements) {
    kdn_current_schema_test::SchemaXml xml;
    if (!iElements.empty()) xml.Add(iElements);
    ASSERT_EQ(S_OK, m_pCurrentSchema->Install(xml)) << m_pCurrentSchema->LastError();
  }
  std::unique_ptr<kdn_current_schema_test::CurrentSchema> m_pCurrentSchema;
};

}  // namespace KDNSchemaElementsTest

#endif
