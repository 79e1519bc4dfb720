#ifndef KDNPdmTree_h
#define KDNPdmTree_h
// A PDM tree of the schema (element "pdmTree"): a named pattern that says,
// level by level, which PDM relations to follow from an object and which CATIA
// file classes belong to which part class. Relation levels (KDNPdmTreeRel)
// hold object levels (KDNPdmTreeObj), which hold part-to-file entries
// (KDNPdmTreeObjPartToFileInfo) and further relation levels, as deep as the
// schema file nests them. The tree owns its levels; the schema owns its trees,
// and everything else only points to them.
//
// Derived texts (the text form, the collected part-to-file entries) are built
// on first use from a local copy and kept only when complete.

#include "CATIDOMElement.h"
#include "CATListOfCATUnicodeString.h"
#include "CATListPtrKDNPdmTreeObjPartToFileInfo.h"
#include "CATListPtrKDNPdmTreeRel.h"
#include "CATListValKDNNodeRelationInfo.h"
#include "CATUnicodeString.h"
#include "IUnknown.h"
#include "KDNSchemaElementBase.h"

class KDNPdmTreeObj;
class KDNPdmTreeObjPartToFileInfo;
class KDNPdmTreeRel;

class KDNPdmTree : public KDNSchemaElementBase {
 public:
  // A new empty tree.
  static KDNSchemaElementBase* CreateObject();
  KDNPdmTree();
  ~KDNPdmTree() override;

  // After Empty: "name", "displayName" and the direct "pdmTreeRel" children
  // (each with its direct "pdmTreeObj" children, and so on).
  HRESULT InitFromElement(const CATIDOMElement_var& spIDOMElement) override;
  // Empties the name and frees the levels.
  void Empty() override;

  // Replaces *pusXmlString with the tree on one line: "<pdmTree name=...>",
  // the relation levels, "<pdmTreeAsciiString value=.../>" and "</pdmTree>".
  // Every value is escaped once. A level whose relationship is unknown fails
  // the call and leaves the text unchanged.
  HRESULT ToXmlString(CATUnicodeString* pusXmlString) override;
  // The text form, built once and kept: "( R r ( { A B } ( S s ( ) ) ) ) ",
  // every token followed by a blank. A tree without relation levels gives "".
  virtual HRESULT ToAsciiString(CATUnicodeString* pusAsciiString);

  const CATUnicodeString& GetDisplayName() const { return m_usDisplayName; }
  int GetPdmTreeRelCount() const { return m_PdmTreeRels.Size(); }

  // Equal names; levels are not compared.
  int operator==(const KDNPdmTree& iOther) const { return GetName() == iOther.GetName(); }
  int operator!=(const KDNPdmTree& iOther) const { return !(*this == iOther); }

  // ---- traversal ----
  // The top relation level at the 1-based Index (output null first; outside
  // 1 to the count: assertion error). The output must be given.
  HRESULT GetPdmTreeRelPtr(int Index, KDNPdmTreeRel** ppPdmTreeRel) const;
  // Empties the list and fills it with the top relation levels, or with
  // bRecursive every relation level in depth-first pre-order, each once.
  HRESULT GetAllPdmTreeRelPtrs(CATListPtrKDNPdmTreeRel* pPdmTreeRels, const CATBoolean& bRecursive);
  // The same levels as records (class, direction); equal records kept once.
  // A null list fails ("pNodeRelationInfoList != NULL").
  HRESULT GetAllPdmTreeRels(CATListValKDNNodeRelationInfo* pNodeRelationInfoList, const CATBoolean& bRecursive);

  // ---- part class to CATIA file class ----
  // The first file class of the first "Main" entry, in tree order, that
  // applies to the part class. None: the warning
  // KDNMessageUtil::NoMainCatiaFileClassDefinedWarning, output unchanged.
  HRESULT GetMainCatiaFileClassForPartClass(const CATUnicodeString& usPartClass, CATUnicodeString* pusCatiaFileClass);
  // Every file class of every "Auxiliary" entry that applies to the part
  // class, in tree order (the list emptied first; none is no failure). An
  // empty part class fails with an assertion error.
  HRESULT GetAuxCatiaFileClassesForPartClass(const CATUnicodeString& usPartClass,
                                             CATListValCATUnicodeString* pListOfAuxCatiaFileClasses);

 protected:
  HRESULT RecursiveCreateAsciiString(KDNPdmTreeRel* pPdmTreeRel, CATUnicodeString* pAsciiString);
  HRESULT RecursiveCreateAsciiString(KDNPdmTreeObj* pPdmTreeObj, CATUnicodeString* pAsciiString);
  HRESULT RecursiveGetRelPtrs(KDNPdmTreeRel* pPdmTreeRel, CATListPtrKDNPdmTreeRel* pTreeRelObjs);
  HRESULT RecursiveGetRelPtrs(KDNPdmTreeObj* pPdmTreeObj, CATListPtrKDNPdmTreeRel* pTreeRelObjs);
  HRESULT AddUnique(KDNPdmTreeRel* pPdmTreeRel, CATListPtrKDNPdmTreeRel* pPdmTreeRelList);
  // The entries that apply to the part class, in tree order (list emptied
  // first).
  HRESULT GetPartToFileInfoObjPtrsForPartClass(const CATUnicodeString& usPartClass,
                                               CATListPtrKDNPdmTreeObjPartToFileInfo* pPartToFileInfoObjs);
  // Every entry of the tree, depth first, an object level's own entries
  // before those below it; collected once (list emptied first).
  HRESULT GetAllPartToFileInfoObjPtrs(CATListPtrKDNPdmTreeObjPartToFileInfo* pPartToFileInfoObjs);
  HRESULT RecursiveGetPartToFileInfoPtrs(KDNPdmTreeRel* pPdmTreeRel,
                                         CATListPtrKDNPdmTreeObjPartToFileInfo* pPartToFileInfoObjs);
  HRESULT RecursiveGetPartToFileInfoPtrs(KDNPdmTreeObj* pPdmTreeObj,
                                         CATListPtrKDNPdmTreeObjPartToFileInfo* pPartToFileInfoObjs);

 private:
  KDNPdmTree(const KDNPdmTree&) = delete;
  KDNPdmTree& operator=(const KDNPdmTree&) = delete;

  CATUnicodeString m_usDisplayName;
  CATUnicodeString m_usAsciiString;
  CATListPtrKDNPdmTreeRel m_PdmTreeRels;  // owned
  CATListPtrKDNPdmTreeObjPartToFileInfo m_PartToFileInfos;  // the levels' entries
  CATBoolean m_bPartToFileInfosCollected;
};

#endif
