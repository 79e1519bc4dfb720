#ifndef KDNChangedCatiaPropertiesInfo_h
#define KDNChangedCatiaPropertiesInfo_h
// The CATIA properties of one product-structure node that changed since it
// was loaded and that an update sends: the node's PDM product-structure node
// and the changed property names and values, position i of both lists forming
// one property.

#include "CATListOfCATUnicodeString.h"
#include "CATUnicodeString.h"
#include "IUnknown.h"
#include "KDNIPdmNode.h"

class CATIProduct_var;

class KDNChangedCatiaPropertiesInfo {
 public:
  KDNChangedCatiaPropertiesInfo();
  KDNChangedCatiaPropertiesInfo(const KDNChangedCatiaPropertiesInfo& iOther);
  KDNChangedCatiaPropertiesInfo& operator=(const KDNChangedCatiaPropertiesInfo& iOther);
  ~KDNChangedCatiaPropertiesInfo();

  // Stores the node; a null node is refused with the assertion
  // "spIPdmNodeOnProdStrucNode != NULL_var" (the stored node stays).
  HRESULT SetPdmProdStrucNode(const KDNIPdmNode_var& spIPdmNodeOnProdStrucNode);
  // The stored node. A null output fails with an assertion error; a record
  // without a node sets the output to null and fails with the assertion
  // "*pspIPdmNodeOnProdStrucNode != NULL_var".
  HRESULT GetPdmProdStrucNode(KDNIPdmNode_var* pspIPdmNodeOnProdStrucNode) const;

  // Adds the property unless the record holds its name already (the value
  // held first stays). An empty name is refused with an assertion error.
  HRESULT AppendChangedCatiaProperty(const CATUnicodeString& usPropName, const CATUnicodeString& usPropValue);
  // Merges the other record's properties: a held name takes the other's
  // value, a new name is added; this record keeps its node.
  HRESULT AppendChangedCatiaProperties(const KDNChangedCatiaPropertiesInfo& iOther);
  // Copies of the names and values in order (the lists are emptied first). A
  // null output fails with an assertion error.
  HRESULT GetChangedCatiaProperties(CATListValCATUnicodeString* pPropNames,
                                    CATListValCATUnicodeString* pPropValues) const;
  // True when the record holds at least one property.
  unsigned char ChangedPropertiesExist() const;
  // Removes every property; the node stays.
  void Empty();

  // Writes the node's label and one line per property to the trace (trace
  // gate). Never fails: tracing does not change a result.
  HRESULT Print() const;

  // Records are equal when the first holds a node and the other holds the
  // same one; the properties are not compared. A record without a node
  // equals no record, itself included.
  int operator==(const KDNChangedCatiaPropertiesInfo& iOther) const;
  int operator!=(const KDNChangedCatiaPropertiesInfo& iOther) const;

  // ---- request XML (source KDNChangedCatiaPropertiesInfoXml.cpp) ----
  // Empties the output, then writes the record inside its node's own element
  // (KDNIPdmObjNode::ToXml with right relations, identifying attributes and
  // node type; KDNIPdmRelNode::ToXml with left object, identifying attributes
  // and node type). The content: for a relation its left relation class and
  // left relationship; the properties block (the session's properties tag,
  // for a multishape product with isMultishapeNode and specificCadFileName,
  // the file of its reference's document), one "a" per property (names lose
  // every control character, values keep line feeds and tabs), the context
  // product when the session names a method for it, "CadIsBomNode" for a
  // product of a BOM session that allows non-BOM 3D CAD documents; then the
  // additional XML as it is. A record without a node gives the content
  // alone. The product may be null. A null output fails with the assertion
  // "pusXmlString != NULL"; a node that is neither an object nor a relation
  // is refused by assertion; a failing writer is passed on (the output then
  // holds what the node had written). Traced only: an escape that fails
  // (the text is used as it stands), a multishape file name that cannot be
  // read (no attributes) and a node type that cannot be read (a BOM node).
  HRESULT ToXml(CATUnicodeString* pusXmlString, const CATUnicodeString& usDialogXml,
                const CATIProduct_var& spIProduct) const;

 private:
  KDNIPdmNode_var m_spIPdmNodeOnProdStruc;
  CATListValCATUnicodeString m_PropNames;
  CATListValCATUnicodeString m_PropValues;
};

#endif
