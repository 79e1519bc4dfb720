#ifndef KDNHashTableFileStructureInfoValue_h
#define KDNHashTableFileStructureInfoValue_h
// Hash-table value describing one CATIA file of a structure: its file name,
// the CATIA product nodes and the PDM-window tree nodes that stand for it.

#include "CATListValCATBaseUnknown_var.h"
#include "KDNHashTableValue.h"

class CATIProduct_var;
class KDNIRepNode_var;

class KDNHashTableFileStructureInfoValue : public KDNHashTableValue {
 public:
  static const char* const TypeName;  // "KDNHashTableFileStructureInfoValue"

  explicit KDNHashTableFileStructureInfoValue(const CATUnicodeString& iKey);
  KDNHashTableFileStructureInfoValue(const CATUnicodeString& iKey, const CATUnicodeString& iFileName);
  ~KDNHashTableFileStructureInfoValue() override;

  // Append a product node, a tree node; repeats are kept.
  void AddPsnNode(const CATIProduct_var& spIProductOnPsnNode);
  void AddRepNode(const KDNIRepNode_var& spIRepNode);
  void SetFilename(const CATUnicodeString& iFileName) { m_usFileName = iFileName; }
  // Copies the three fields out; each list replaces the caller's list. Null
  // outputs fail with the assertions "pusFileName != NULL", "pPsnNodeList !=
  // NULL" and "pRepNodeList != NULL", in this order.
  HRESULT GetData(CATUnicodeString* pusFileName, CATListValCATBaseUnknown_var* pPsnNodeList,
                  CATListValCATBaseUnknown_var* pRepNodeList) const;
  // Trace line: "FileStructureInfo: m_usFileName:[...], m_PsnNodes.Size():[n],
  // m_FileRepNodes.Size():[n]".
  void Print() const;

 private:
  CATUnicodeString m_usFileName;
  CATListValCATBaseUnknown_var m_PsnNodes;
  CATListValCATBaseUnknown_var m_FileRepNodes;
};

KDN_HTAB_DECLARE(KDNHashTableFileStructureInfoValue)

#endif
