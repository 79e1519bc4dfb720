#ifndef KDNPdmTreeRel_h
#define KDNPdmTreeRel_h
// A relation level of a PDM tree (element "pdmTreeRel"): one PDM relation
// class ("class"), the direction to follow ("direction", "LEFT_TO_RIGHT" or
// "RIGHT_TO_LEFT") and the object levels reached (direct children
// "pdmTreeObj"). The level owns its object levels.

#include "CATIDOMElement.h"
#include "CATListOfCATUnicodeString.h"
#include "CATListPtrKDNPdmTreeObj.h"
#include "CATUnicodeString.h"
#include "IUnknown.h"
#include "KDNSchemaElementBase.h"

class KDNPdmTreeObj;

class KDNPdmTreeRel : public KDNSchemaElementBase {
 public:
  static KDNSchemaElementBase* CreateObject();
  KDNPdmTreeRel();
  ~KDNPdmTreeRel() override;

  HRESULT InitFromElement(const CATIDOMElement_var& spIDOMElement) override;
  // Frees the object levels.
  void Empty() override;
  // <pdmTreeRel class="R" direction="D" relationship="r">object
  // levels</pdmTreeRel>, values escaped once; fails when the relationship is
  // unknown.
  HRESULT ToXmlString(CATUnicodeString* pusXmlString) override;

  // Equal "class" and "direction"; children are not compared.
  int operator==(const KDNPdmTreeRel& iOther) const;
  int operator!=(const KDNPdmTreeRel& iOther) const { return !(*this == iOther); }

  const CATUnicodeString& GetClass() const { return m_usClass; }
  const CATUnicodeString& GetDirection() const { return m_usDirection; }
  int GetPdmTreeObjCount() const { return m_PdmTreeObjs.Size(); }

  // The object level at the 1-based Index (output null first; outside 1 to
  // the count: assertion error). The output must be given.
  HRESULT GetPdmTreeObjPtr(int Index, KDNPdmTreeObj** ppPdmTreeObj) const;
  // The object levels directly below (the list emptied first).
  HRESULT GetAllPdmTreeObjPtrs(CATListPtrKDNPdmTreeObj* pPdmTreeObjs) const;
  // The class names of those object levels, in order, each name once.
  HRESULT GetAllPdmTreeObjsClassNames(CATListValCATUnicodeString* pPdmTreeObjClassNames) const;
  // The name of the relationship that the current schema's relation of this
  // class defines for the direction (left-to-right for exactly
  // "LEFT_TO_RIGHT", else right-to-left); looked up on first success and
  // kept. Fails, leaving the output alone, for an unknown relation, a missing
  // relationship or an empty name.
  HRESULT GetRelationship(CATUnicodeString* pusRelationship);

 private:
  KDNPdmTreeRel(const KDNPdmTreeRel&) = delete;
  KDNPdmTreeRel& operator=(const KDNPdmTreeRel&) = delete;

  CATUnicodeString m_usClass;
  CATUnicodeString m_usDirection;
  CATUnicodeString m_usRelationship;
  CATListPtrKDNPdmTreeObj m_PdmTreeObjs;  // owned
};

#endif
