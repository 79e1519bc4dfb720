#ifndef KDNSuFormsTestSupport_h
#define KDNSuFormsTestSupport_h
// Support of the tests of the context actions, forms and data sources, dialog
// information and embedded attributes:
// - KDNSuFormsNode: a PDM object node (the trace-dump fake node) that also
//   names its schema node and answers the attribute reads and writes of the
//   node model over its attribute store;
// - KDNSuFormsNodeCont: a PDM node container that creates such nodes and
//   records whether it was asked to enter them;
// - KDNSuFormsTest: a schema-loader fixture whose current schema is the
//   minimal schema with the classes, forms and data sources of these tests,
//   or a variant of it.

#include <string>
#include <vector>

#include "CATIDOMElement.h"
#include "CATMetaClass.h"
#include "KDNDumpFakes.h"
#include "KDNSchemaLoaderTestSupport.h"
#include "KDNStubPdmNodeCont.h"
#include "KDNTestSupport.h"

class KDNSchemaNode;

// ---------------------------------------------------------------------------
class KDNSuFormsNode : public KDNDumpFakeObjNode {
  CATDeclareClass;

 public:
  // A new node (one reference, for the caller).
  static KDNSuFormsNode* New(const char* iDescription);

  // GetSchemaNodePtr gives m_pSchemaNode; it fails with m_hrSchemaNode when
  // that is a failure.
  KDNSchemaNode* m_pSchemaNode = nullptr;
  HRESULT m_hrSchemaNode = S_OK;
  HRESULT GetSchemaNodePtr(KDNSchemaNode** ppSchemaNode) override;

  // The XML element set by SetXmlElement.
  CATIDOMElement_var m_spXmlElement;
  HRESULT SetXmlElement(const CATBaseUnknown_var& spXmlElement) override;
  HRESULT GetXmlElement(CATBaseUnknown_var* pspXmlElement) override;
  // SetXmlElement fails while set.
  bool m_bRefuseXmlElement = false;

  // The attribute reads and writes of the node model over the store. A
  // missing attribute is the error "AttributeNotDefined" for the node's
  // description and the name.
  HRESULT AttributeIsDefined(const CATUnicodeString& usAttrName, CATBoolean* pbIsDefined) override;
  HRESULT GetStringAttributeValue(const CATUnicodeString& usAttrName, CATUnicodeString* pusValue,
                                  CATBoolean bFirstListValue, CATBoolean bDisplayValue) override;
  HRESULT SetStringAttributeValue(const CATUnicodeString& usAttrName, const CATUnicodeString& usValue) override;
  HRESULT GetSimpleListAttributePtr(const CATUnicodeString& usAttrName,
                                    KDNSimpleListAttr** ppSimpleListAttr) override;
  HRESULT GetNameValueListAttributePtr(const CATUnicodeString& usAttrName,
                                       KDNNameValueListAttr** ppNameValueListAttr) override;
  HRESULT GetObjectAttributePtr(const CATUnicodeString& usAttrName, KDNObjectAttr** ppObjectAttr) override;
  using KDNDumpFakeObjNode::GetStringAttributeValue;

  // The display flag of the last string read.
  CATBoolean m_bLastDisplayValue = FALSE;

 private:
  HRESULT NotDefined(const CATUnicodeString& usAttrName) const;
};

// ---------------------------------------------------------------------------
class KDNSuFormsNodeCont : public KDNStubPdmNodeCont {
  CATDeclareClass;

 public:
  // A new container (one reference, for the caller).
  static KDNSuFormsNodeCont* New() { return new KDNSuFormsNodeCont(); }

  // Every creation: the key and whether the node was to be entered.
  std::vector<std::pair<std::string, bool>> m_Created;
  // While set, creation fails (E_FAIL without an error).
  bool m_bFailCreate = false;
  // While set, the new node has no node attributes.
  bool m_bCreateThing = false;
  // While set, the new node refuses its XML element.
  bool m_bRefuseXmlElement = false;
  HRESULT CreatePdmObjNode(const CATUnicodeString& usKey, CATBaseUnknown_var* pspBaseUnknownOnNewNode,
                           CATBoolean bRegisterNode) override;
};

// ---------------------------------------------------------------------------
// The root element of an XML text (null when it does not parse).
CATIDOMElement_var KDNSuFormsParse(const std::string& iXml);
// The character data of an element's first descendant of that tag ("<none>"
// when there is none).
std::string KDNSuFormsTextOf(const CATIDOMElement_var& spElement, const char* iTag);

// The classes, forms and data sources of the tests, added to the minimal
// schema.
extern const char* const KDNSuFormsSchemaXml;

class KDNSuFormsTest : public kdn_schema_test::SchemaLoaderTest {
 protected:
  // The minimal schema with iExtraXml before its end, as the schema file.
  void UseSchema(const std::string& iExtraXml, const std::string& iName = "suforms.xml") {
    const std::string path = WriteVariant(iName, "  </KDNSchema>", iExtraXml + "\n  </KDNSchema>");
    setenv("KDN_SCHEMA_FILE", path.c_str(), 1);
  }
  void UseTestSchema() { UseSchema(KDNSuFormsSchemaXml); }
  // A schema file that does not exist.
  void UseNoSchema() { setenv("KDN_SCHEMA_FILE", (m_TempDir + "/missing.xml").c_str(), 1); }
  // The full schema fixture, with the environment it reads (put back by the
  // base fixture).
  void UseFullSchema() {
    m_Env.Unset("KDN_TEST_LANGUAGE");
    m_Env.Set("KDN_TEST_EXMAP_ROOT", m_TempDir);
    setenv("KDN_SCHEMA_FILE", (kdn_schema_test::FixtureDir() + "/full.xml").c_str(), 1);
  }
};

// A handle on a new object that takes over the caller's reference.
template <class Handle, class T>
Handle KDNSuFormsHold(T* pObject) {
  return kdn_test::Hold<Handle>(pObject);
}

#endif
