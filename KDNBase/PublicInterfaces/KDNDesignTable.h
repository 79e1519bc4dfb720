#ifndef KDNDesignTable_h
#define KDNDesignTable_h
// A design table of a CATIA document as the update to the PDM sees it: a
// value object over CATIA's design table (CATIDesignTable). Every value is
// read from CATIA when asked, so it follows the design table's current sheet
// file.
//
// - Sheet file path: what the sheet reports; "NONE" (a design table without
//   file) makes GetFilePath fail without an error object.
// - File name: the last component of the path (either separator); without
//   extension: cut before its last ".". The PDM object name is the file name
//   without extension; the PDM file-object info is that name, "/" and the PDM
//   class of design-table files in non-BOM mode.
// - Copies and renames never overwrite a file: CopyToExMap uses an existing
//   target only when it is the same PDM object's file and refuses a target
//   held by another one; Rename refuses an existing target (a clash is an
//   assertion error naming it). The sheet file used before is never touched.
// - A name from the PDM becomes a file name only when it is a single path
//   component (CATIsSinglePathComponent).
//
// Copies share the handle. An object is empty (not valid) when its handle is
// null; an empty object equals nothing, itself included.

#include "CATIDesignTable.h"
#include "CATUnicodeString.h"
#include "IUnknown.h"

class KDNIPdmNode_var;

class KDNDesignTable {
 public:
  KDNDesignTable();
  KDNDesignTable(const CATIDesignTable_var& spIDesignTable);
  KDNDesignTable(const KDNDesignTable& Other);
  KDNDesignTable(KDNDesignTable&& Other) noexcept;
  KDNDesignTable& operator=(const KDNDesignTable& Other);
  KDNDesignTable& operator=(KDNDesignTable&& Other) noexcept;
  ~KDNDesignTable();

  unsigned char IsValid() const;
  // 1 when both handles are set and designate the same CATIA object.
  int operator==(const KDNDesignTable& Other) const;
  int operator!=(const KDNDesignTable& Other) const;

  HRESULT GetCatiaDesignTableObject(CATIDesignTable_var& spIDesignTable) const;
  // Replaces the handle; fails ("m_spIDesignTable") when the new one is null.
  HRESULT SetCatiaDesignTableObject(const CATIDesignTable_var& spIDesignTable);

  HRESULT GetFilePath(CATUnicodeString* pusFilePath) const;
  HRESULT GetFileName(CATUnicodeString* pusFileName, const unsigned char& bKeepExtension) const;
  HRESULT GetExMapPath(CATUnicodeString* pusDesTblExMapPath) const;
  HRESULT GetPdmFileObjInfo(CATUnicodeString* pusPdmFileObjInfo) const;
  // The PDM file object the load registry holds for the PDM file-object
  // info; a plain failure (output untouched) when it holds none.
  HRESULT GetCorrespondingPdmObject(KDNIPdmNode_var* pspIPdmNode) const;

  // Puts the sheet file into the exchange folder (under its own name, or
  // under the PDM object's file name with the sheet's own extension) and
  // switches the design table to it. Plain failure when the target name is
  // taken by another PDM object's file.
  HRESULT CopyToExMap(const KDNIPdmNode_var& spIPdmNodeOnDesignTable);
  // Copies the sheet file to the new path (keeping the sheet's extension)
  // and switches the design table to it; the new path must not be empty and
  // no file may exist there (unless it is the sheet file itself).
  HRESULT Rename(const CATUnicodeString& usNewFilePath);

  HRESULT GetDisplayName(CATUnicodeString* pusDisplayName) const;
  HRESULT SetDisplayName(CATUnicodeString usDisplayName);
  HRESULT IsActivated(unsigned char* pbIsActivated) const;

  // Appends <tag pdmObjName="..." fileName="..."></tag> (values escaped).
  HRESULT ToXml(CATUnicodeString* pusXmlString) const;
  // "Design Table: '<PDM object name>' / '<file name>'".
  CATUnicodeString ToString() const;

 private:
  HRESULT GetInfo(CATUnicodeString* pusPdmObjName, CATUnicodeString* pusFileName) const;

  CATIDesignTable_var m_spIDesignTable;
};

#endif
