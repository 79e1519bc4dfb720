#ifndef KDNContainerTestSupport_h
#define KDNContainerTestSupport_h
// Fixture of the value-record tests: traced run (level ON, output captured), a
// current schema with part classes and relation-end attribute names (read
// before tracing starts), and helpers to read errors and to parse request
// fragments back with the XML stand-in.

#include <memory>
#include <string>
#include <vector>

#include "CATIDOMElement.h"
#include "KDNCurrentSchemaTestSupport.h"
#include "KDNDumpTestSupport.h"
#include "KDNSchemaRelation.h"
#include "KDNSchemaUtil.h"
#include "KDNTestSupport.h"

// A schema relation with a name and nothing else (the caller deletes it).
struct KDNNamedTestRelation : public KDNSchemaRelation {
  explicit KDNNamedTestRelation(const char* iName) { m_usName = iName; }
};

class KDNContainerTest : public KDNDumpTest {
 protected:
  void SetUp() override {
    kdn_current_schema_test::SchemaXml Xml;
    Xml.Replace("<leftRelationshipAttribute name=\"source_id\"/>",
                "<leftRelationshipAttribute name=\"LeftRelshipAttr\"/>")
        .Replace("<rightRelationshipAttribute name=\"related_id\"/>",
                 "<rightRelationshipAttribute name=\"RightRelshipAttr\"/>")
        .Replace("<leftRelationClassAttribute name=\"source_type\"/>",
                 "<leftRelationClassAttribute name=\"LeftClassAttr\"/>")
        .Replace("<rightRelationClassAttribute name=\"related_type\"/>",
                 "<rightRelationClassAttribute name=\"RightClassAttr\"/>")
        .Add("<partClasses><partClassName name=\"Part\" canHaveSubParts=\"true\"/>"
             "<partClassName name=\"StdPart\" canHaveSubParts=\"false\"/></partClasses>");
    m_pCurrentSchema = std::make_unique<kdn_current_schema_test::CurrentSchema>(Xml);
    KDNDumpTest::SetUp();
  }
  void TearDown() override {
    KDNDumpTest::TearDown();
    m_pCurrentSchema.reset();
  }
  // No current schema from here on.
  void RemoveCurrentSchema() { m_pCurrentSchema->Uninstall(); }

 public:
  // The root element of the XML text, parsed by the XML stand-in (null when
  // the text is no well-formed document).
  static CATIDOMElement_var ParseRoot(const CATUnicodeString& usXml) { return kdn_test::ParseRoot(usXml, false); }
  // The direct child elements of the element, in order.
  static std::vector<CATIDOMElement_var> Children(const CATIDOMElement_var& spElement) {
    return kdn_test::ChildElements(spElement);
  }
  static std::string Tag(const CATIDOMElement_var& spElement) { return kdn_test::TagOf(spElement); }
  static std::string Attr(const CATIDOMElement_var& spElement, const char* iName) {
    return kdn_test::AttributeOf(spElement, iName);
  }
  // The text of the element's children (decoded once by the parser).
  static std::string Text(const CATIDOMElement_var& spElement) { return kdn_test::TextOf(spElement); }

  using KDNDumpTest::ErrorOf;

 protected:
  std::unique_ptr<kdn_current_schema_test::CurrentSchema> m_pCurrentSchema;
};

#endif
