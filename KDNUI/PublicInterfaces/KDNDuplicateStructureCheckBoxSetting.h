#ifndef KDNDuplicateStructureCheckBoxSetting_h
#define KDNDuplicateStructureCheckBoxSetting_h
// One line of the duplicate-structure dialog: a product of the structure to
// be duplicated under a new part number, or a CATDrawing copied along with
// it (a drawing line carries the product it belongs to and the drawing's full
// path). A plain value: copied everywhere, the copy holding its own
// references. Two lines are equal when their texts (the old part number as
// the list shows it) are equal, letter case counting.
//
// The constructor throws a CATIA error when the line has neither product
// nor drawing path, and, in BOM mode, for a BOM node below a non-BOM father
// ("KDNMessageUtil.DuplicatStructureBomInNonBom_1261"). The other operations
// return their failures; a null out-argument is an assertion failure.

#include "CATUnicodeString.h"
#include "IUnknown.h"
#include "KDNIPdmNode.h"
#include "KDNIPsnNode.h"

class KDNDuplicateStructureCheckBoxSetting {
 public:
  KDNDuplicateStructureCheckBoxSetting(const KDNIPsnNode_var& spIPsnNode, const KDNIPdmNode_var& spIPdmNodeOnFile,
                                       const CATUnicodeString& usOldPN, int iIndentation,
                                       const CATUnicodeString& usDrawingFullPath,
                                       const KDNIPdmNode_var& spIPdmNodeOnDrawing, int iIndex);
  KDNDuplicateStructureCheckBoxSetting(const KDNDuplicateStructureCheckBoxSetting& iOther);
  KDNDuplicateStructureCheckBoxSetting& operator=(const KDNDuplicateStructureCheckBoxSetting& iOther);
  ~KDNDuplicateStructureCheckBoxSetting();

  bool operator==(const KDNDuplicateStructureCheckBoxSetting& iOther) const { return m_usOldPN == iOther.m_usOldPN; }
  bool operator!=(const KDNDuplicateStructureCheckBoxSetting& iOther) const { return !(*this == iOther); }

  HRESULT SetChecked(unsigned char bChecked);
  HRESULT IsChecked(unsigned char* pbChecked) const;
  CATUnicodeString GetString() const;
  KDNIPsnNode_var GetPsnNode() const;
  // The stored number without leading and trailing blanks; a number marked
  // as existing in PDM ("*** " in front) unchanged.
  HRESULT GetNewPartNumber(CATUnicodeString* pusNewPartNumber) const;
  // Stored as given.
  HRESULT SetNewPartNumber(const CATUnicodeString& usNewPartNumber);
  // The product's live part number (not the stored text).
  HRESULT GetOldPartNumber(CATUnicodeString* pusOldPartNumber) const;
  // A drawing line's drawing path; else the storage name of the document
  // holding the product's reference.
  HRESULT GetOldFullPath(CATUnicodeString* pusOldFullPath) const;
  // Where the rename tool saves the file: the exchange folder, the new part
  // number with every character outside the part-number characters made
  // "_", then "." and the old file's extension.
  HRESULT GetNewFullPath(CATUnicodeString* pusNewFullPath) const;
  unsigned char IsDrawing() const;
  CATUnicodeString GetDrawingFullPath() const;
  KDNIPdmNode_var GetPdmNodeOnDrawing() const;
  KDNIPdmNode_var GetPdmNodeOnFile() const { return m_spIPdmNodeOnFile; }
  int GetIndentation() const { return m_iIndentation; }
  int GetIndex() const { return m_iIndex; }

  KDNIPsnNode_var m_spIPsnNode;
  KDNIPdmNode_var m_spIPdmNodeOnFile;
  CATUnicodeString m_usOldPN;
  int m_iIndentation = 0;
  CATUnicodeString m_usDrawingFullPath;
  KDNIPdmNode_var m_spIPdmNodeOnDrawing;
  int m_iIndex = 0;
  unsigned char m_bChecked = 1;
  CATUnicodeString m_usNewPartNumber;
  // In BOM mode: the line's product is a BOM node (read by the OK checks).
  unsigned char m_bIsBomPart = 0;
};

#endif
