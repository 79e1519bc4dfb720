#ifndef KDNPdmTreeObj_h
#define KDNPdmTreeObj_h
// An object level of a PDM tree (element "pdmTreeObj"): the PDM object
// classes reached ("class", names separated by "|"), the level's part-to-file
// entries and the relation levels below it (direct children
// "pdmTreeObjPartToFileInfo" and "pdmTreeRel"). The level owns its children.

#include "CATIDOMElement.h"
#include "CATListOfCATUnicodeString.h"
#include "CATListPtrKDNPdmTreeObjPartToFileInfo.h"
#include "CATListPtrKDNPdmTreeRel.h"
#include "CATListValKDNNodeRelationInfo.h"
#include "CATUnicodeString.h"
#include "IUnknown.h"
#include "KDNSchemaElementBase.h"

class KDNPdmTreeObjPartToFileInfo;
class KDNPdmTreeRel;

class KDNPdmTreeObj : public KDNSchemaElementBase {
 public:
  static KDNSchemaElementBase* CreateObject();
  KDNPdmTreeObj();
  ~KDNPdmTreeObj() override;

  HRESULT InitFromElement(const CATIDOMElement_var& spIDOMElement) override;
  // Frees the children.
  void Empty() override;
  // <pdmTreeObj class="{ A B }">relation levels</pdmTreeObj>, values escaped
  // once; part-to-file entries are not written.
  HRESULT ToXmlString(CATUnicodeString* pusXmlString) override;

  // Equal "class" texts as written; children are not compared.
  int operator==(const KDNPdmTreeObj& iOther) const { return m_usClass == iOther.m_usClass; }
  int operator!=(const KDNPdmTreeObj& iOther) const { return !(*this == iOther); }

  const CATUnicodeString& GetClassString() const { return m_usClass; }
  int GetPdmTreeRelCount() const { return m_PdmTreeRels.Size(); }
  int GetPdmTreeObjPartToFileInfoCount() const { return m_PdmTreeObjPartToFileInfos.Size(); }

  // The child at the 1-based Index (output null first; outside 1 to the
  // count: assertion error). The output must be given.
  HRESULT GetPdmTreeRelPtr(int Index, KDNPdmTreeRel** ppPdmTreeRel) const;
  HRESULT GetPdmTreeObjPartToFileInfoPtr(int Index, KDNPdmTreeObjPartToFileInfo** ppPdmTreeObjPartToFileInfo) const;
  // The relation levels directly below (the list emptied first).
  HRESULT GetAllPdmTreeRelPtrs(CATListPtrKDNPdmTreeRel* pPdmTreeRels) const;
  // Their records (class, direction), equal records kept once.
  HRESULT GetAllPdmTreeRels(CATListValKDNNodeRelationInfo* pNodeRelationInfoList) const;
  // The class names: "class" split at "|" on first use and kept; the level's
  // own list is handed out, not a copy.
  HRESULT GetClassNameListPtr(CATListValCATUnicodeString** ppClassNames);

 private:
  KDNPdmTreeObj(const KDNPdmTreeObj&) = delete;
  KDNPdmTreeObj& operator=(const KDNPdmTreeObj&) = delete;

  CATListValCATUnicodeString m_ClassNames;
  CATUnicodeString m_usClass;
  CATListPtrKDNPdmTreeObjPartToFileInfo m_PdmTreeObjPartToFileInfos;  // owned
  CATListPtrKDNPdmTreeRel m_PdmTreeRels;                              // owned
};

#endif
