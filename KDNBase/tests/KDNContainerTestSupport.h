#ifndef KDNContainerTestSupport_h
#define KDNContainerTestSupport_h
// Fixture of the value-record tests: traced run (level ON, output captured), a
// current schema with part classes and relation-end attribute names (read
// before tracing starts), and helpers to read errors and to parse request
// fragments back with the XML stand-in.

#include <memory>
#include <string>
#include <vector>

#include "CATIDOMDocument.h"
#include "CATIDOMElement.h"
#include "CATIDOMNodeList.h"
#include "CATISAXInputSource.h"
#include "CATIXMLDOMDocumentBuilder.h"
#include "CATIXMLSAXFactory.h"
#include "KDNCurrentSchemaTestSupport.h"
#include "KDNDumpTestSupport.h"
#include "KDNSchemaUtil.h"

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
  static CATIDOMElement_var ParseRoot(const CATUnicodeString& usXml) {
    CATIXMLSAXFactory_var spFactory;
    ::CreateCATIXMLSAXFactory(CLSID_XML4C_SAX, spFactory);
    CATISAXInputSource_var spSource;
    if (!spFactory || FAILED(spFactory->CreateInputSourceFromMemoryBuffer(usXml, "fragment", spSource))) return NULL_var;
    CATIXMLDOMDocumentBuilder_var spBuilder;
    ::CreateCATIXMLDOMDocumentBuilder(CLSID_XML4C_DOM, spBuilder);
    CATListValCATUnicodeString Names, Values;
    CATIDOMDocument_var spDocument;
    if (!spBuilder || FAILED(spBuilder->Parse(spSource, spDocument, Names, Values)) || !spDocument) return NULL_var;
    CATIDOMElement_var spRoot;
    spDocument->GetDocumentElement(spRoot);
    return spRoot;
  }

  // The direct child elements of the element, in order.
  static std::vector<CATIDOMElement_var> Children(const CATIDOMElement_var& spElement) {
    std::vector<CATIDOMElement_var> Elements;
    CATIDOMNodeList_var spChildren;
    if (!spElement || FAILED(spElement->GetChildNodes(spChildren)) || !spChildren) return Elements;
    unsigned int Count = 0;
    spChildren->GetLength(Count);
    for (unsigned int i = 0; i < Count; i++) {
      CATIDOMNode_var spNode;
      spChildren->Item(i, spNode);
      CATIDOMElement_var spChild = spNode;
      if (!!spChild) Elements.push_back(spChild);
    }
    return Elements;
  }

  static std::string Tag(const CATIDOMElement_var& spElement) {
    CATUnicodeString usTag;
    if (!!spElement) spElement->GetTagName(usTag);
    return usTag.ConvertToStdString();
  }
  static std::string Attr(const CATIDOMElement_var& spElement, const char* iName) {
    CATUnicodeString usValue;
    if (!!spElement) spElement->GetAttribute(iName, usValue);
    return usValue.ConvertToStdString();
  }
  // The text of the element's children (decoded once by the parser).
  static std::string Text(const CATIDOMElement_var& spElement) {
    std::string Text;
    CATIDOMNodeList_var spChildren;
    if (!spElement || FAILED(spElement->GetChildNodes(spChildren)) || !spChildren) return Text;
    unsigned int Count = 0;
    spChildren->GetLength(Count);
    for (unsigned int i = 0; i < Count; i++) {
      CATIDOMNode_var spNode;
      spChildren->Item(i, spNode);
      CATIDOMElement_var spChild = spNode;
      if (!!spChild) continue;
      CATUnicodeString usValue;
      spNode->GetNodeValue(usValue);
      Text += usValue.ConvertToStdString();
    }
    return Text;
  }

  using KDNDumpTest::ErrorOf;

 protected:
  std::unique_ptr<kdn_current_schema_test::CurrentSchema> m_pCurrentSchema;
};

#endif
