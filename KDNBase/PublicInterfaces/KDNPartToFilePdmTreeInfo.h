#ifndef KDNPartToFilePdmTreeInfo_h
#define KDNPartToFilePdmTreeInfo_h
// One group of the part-to-file records: a PDM tree of the schema, by name,
// with the parts that find their CATIA files through it, as PDM part nodes
// (KDNIPdmObjNode) or as tree nodes of a PDM window (KDNIRepNode), each list
// in the order the parts were added (duplicates kept).
//
// A value: copies share the tree and hold new references to the same nodes.
// Two records are equal when their tree names are equal; the nodes do not
// count.

#include "CATListValCATBaseUnknown_var.h"
#include "CATUnicodeString.h"
#include "IUnknown.h"
#include "KDNIPdmObjNode.h"
#include "KDNIRepNode.h"

class KDNPdmTree;

class KDNPartToFilePdmTreeInfo {
 public:
  explicit KDNPartToFilePdmTreeInfo(const CATUnicodeString& usPdmTreeName);
  KDNPartToFilePdmTreeInfo(const KDNPartToFilePdmTreeInfo& iOther);
  KDNPartToFilePdmTreeInfo& operator=(const KDNPartToFilePdmTreeInfo& iOther);
  virtual ~KDNPartToFilePdmTreeInfo();

  int operator==(const KDNPartToFilePdmTreeInfo& iOther) const;
  int operator!=(const KDNPartToFilePdmTreeInfo& iOther) const;

  // Null nodes fail ("spIPdmObjNode", "spIRepNode") and change nothing.
  HRESULT AppendPdmObjNode(const KDNIPdmObjNode_var& spIPdmObjNode);
  HRESULT AppendRepNode(const KDNIRepNode_var& spIRepNode);

  // Copies of the fields (a list output is replaced). Null outputs fail.
  HRESULT GetPdmTreeName(CATUnicodeString* pusPdmTreeName) const;
  HRESULT GetPdmObjNodes(CATListValCATBaseUnknown_var* pPdmObjNodes) const;
  HRESULT GetRepNodes(CATListValCATBaseUnknown_var* pRepNodes) const;

  // The schema's tree of that name, looked up on the first call and kept.
  // *ppPdmTree must be null on entry ("*ppPdmTree == NULL").
  HRESULT GetPdmTreePtr(KDNPdmTree** ppPdmTree);

  // Replaces *pusXmlString with
  //   <partToFilePdmTreeInfo pdmTreeName="<name>"><o .../>...<pdmTree .../></partToFilePdmTreeInfo>
  // one "o" element per PDM part node with the schema's key and class
  // attributes (and "bomChildren" when the PDM session uses non-BOM 3D CAD
  // documents: the original CATIA instance names of the part's BOM
  // part-structure relations joined by "|", set on the node first), then the
  // tree's XML. Tree nodes are not written. On failure the text is unchanged.
  HRESULT ToXmlString(CATUnicodeString* pusXmlString);

 private:
  CATUnicodeString m_usPdmTreeName;
  KDNPdmTree* m_pPdmTree;  // not owned: the schema's
  CATListValCATBaseUnknown_var m_PdmObjNodes;
  CATListValCATBaseUnknown_var m_RepNodes;
};

#endif
