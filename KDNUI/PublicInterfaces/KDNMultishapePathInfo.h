#ifndef KDNMultishapePathInfo_h
#define KDNMultishapePathInfo_h
// One element of the path from a context product down to the occurrence a
// multishape is made for: who the element was before the multishape command
// changed anything (part number, file names, instance name, product node and
// the PDM nodes that corresponded to it) and who it becomes (new part number,
// file name and product node), and whether it has just been replaced in its
// parent. The path is a CATListValKDNMultishapePathInfo, root first,
// occurrence last; the multishape dialogs keep their own copy of it while
// the user decides.
//
// A plain value: copies copy every member, handles hold their references.
// Two records are equal when their original part numbers are (nothing else
// counts). Failures are set as the last error (the three internal errors);
// nothing is shown to the user.

#include "CATBaseUnknown.h"
#include "CATIProduct.h"
#include "CATUnicodeString.h"
#include "KDNIInfoNode.h"
#include "KDNIPdmObjNode.h"
#include "KDNIPdmRelNode.h"

class KDNMultishapePathInfo {
 public:
  KDNMultishapePathInfo() = default;
  KDNMultishapePathInfo(const KDNMultishapePathInfo& iOther) = default;
  // A move takes over the texts and shares the handles: the record moved
  // from keeps its products and PDM nodes.
  KDNMultishapePathInfo(KDNMultishapePathInfo&& iOther) noexcept;
  KDNMultishapePathInfo& operator=(const KDNMultishapePathInfo& iOther) = default;
  KDNMultishapePathInfo& operator=(KDNMultishapePathInfo&& iOther) noexcept;
  ~KDNMultishapePathInfo() = default;

  // The original side from the node: the node, its instance name (an
  // instance only; an unreadable name is traced), the original part number
  // and file name of its reference (a multishape node's "OP" and "OF" when
  // set), the reference document's file name, and the PDM relation, part and
  // CATIA-file objects its link knows (null when none). A failure leaves the
  // members of the steps before it written.
  HRESULT SetOriginalNodeInfo(const CATIProduct_var& spIProductOnOrigNode);
  // The new side; both names must not be empty (the node may be null).
  HRESULT SetNewNodeInfo(const CATUnicodeString& usNewPartNumber, const CATUnicodeString& usNewFileName,
                         const CATIProduct_var& spIProductOnNewNode);
  // The exchange-folder path of the new file name (bUseNewName) or of the
  // replaced document's file name.
  HRESULT GetExMapFilePath(unsigned char bUseNewName, CATUnicodeString* pusExMapFilePath) const;
  // The information node of the record, keyed by "IN": "IN", "OP", "MP",
  // "OF" and "MF" (empty values too) and, when the original node's position
  // can be had, "TM" (sixteen numbers of the 4x4 matrix).
  HRESULT ToInfoNode(KDNIInfoNode_var* pspIInfoNode) const;
  // One line for traces.
  CATUnicodeString ToString() const;

  unsigned char HasJustBeenReplaced() const { return m_bHasJustBeenReplaced; }
  void HasJustBeenReplaced(unsigned char bHasJustBeenReplaced) { m_bHasJustBeenReplaced = bHasJustBeenReplaced; }

  int operator==(const KDNMultishapePathInfo& iOther) const {
    return m_usOrigPartNumber == iOther.m_usOrigPartNumber ? 1 : 0;
  }
  int operator!=(const KDNMultishapePathInfo& iOther) const { return *this == iOther ? 0 : 1; }

  CATUnicodeString GetOrigPartNumber() const { return m_usOrigPartNumber; }
  CATUnicodeString GetOrigFileName() const { return m_usOrigFileName; }
  CATUnicodeString GetOrigFileNameForReplace() const { return m_usOrigFileNameForReplace; }
  CATUnicodeString GetNewPartNumber() const { return m_usNewPartNumber; }
  CATUnicodeString GetNewFileName() const { return m_usNewFileName; }
  CATUnicodeString GetInstanceName() const { return m_usInstanceName; }
  CATIProduct_var GetOrigPsnNode() const { return m_spIProductOnOrigNode; }
  CATIProduct_var GetNewPsnNode() const { return m_spIProductOnNewNode; }
  KDNIPdmRelNode_var GetOrigPdmPartRel() const { return m_spOrigPdmPartRel; }
  KDNIPdmObjNode_var GetOrigPartPdmObj() const { return m_spOrigPartPdmObj; }
  KDNIPdmObjNode_var GetOrigCadPdmObj() const { return m_spOrigCadPdmObj; }

 private:
  CATUnicodeString m_usOrigPartNumber;
  CATUnicodeString m_usOrigFileName;
  CATUnicodeString m_usOrigFileNameForReplace;
  CATIProduct_var m_spIProductOnOrigNode;
  KDNIPdmRelNode_var m_spOrigPdmPartRel;
  KDNIPdmObjNode_var m_spOrigPartPdmObj;
  KDNIPdmObjNode_var m_spOrigCadPdmObj;
  CATUnicodeString m_usNewPartNumber;
  CATUnicodeString m_usNewFileName;
  CATIProduct_var m_spIProductOnNewNode;
  CATUnicodeString m_usInstanceName;
  unsigned char m_bHasJustBeenReplaced = 0;
};

#endif
