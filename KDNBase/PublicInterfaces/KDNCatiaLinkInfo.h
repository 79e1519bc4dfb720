#ifndef KDNCatiaLinkInfo_h
#define KDNCatiaLinkInfo_h
// The links of one CATIA document to other files: five texts whose items are
// separated by "|" (link types, file names, PDM file classes, PDM file keys,
// link sub-classes; the same link at the same place in each), and the pairs
// of link type and linked file path.
//
// The file-names text is the record's identity: two records are equal when
// both file-names texts are equal and not empty, so records without file
// names are never equal, not even to themselves.

#include "CATListOfCATUnicodeString.h"
#include "CATUnicodeString.h"
#include "IUnknown.h"

class KDNCatiaLinkInfo {
 public:
  KDNCatiaLinkInfo();
  KDNCatiaLinkInfo(const KDNCatiaLinkInfo& iOther);
  KDNCatiaLinkInfo& operator=(const KDNCatiaLinkInfo& iOther);
  ~KDNCatiaLinkInfo();

  // Sets the five texts.
  HRESULT SetData(const CATUnicodeString& usLinkTypes, const CATUnicodeString& usFileNames,
                  const CATUnicodeString& usPdmFileClasses, const CATUnicodeString& usPdmFileKeys,
                  const CATUnicodeString& usLinkSubClasses);
  // Appends one pair of link type and file path.
  HRESULT AddLinkTypeAndFilePath(const CATUnicodeString& usLinkType, const CATUnicodeString& usFilePath);

  // The file names split at "|" (an empty text gives one empty name); the
  // list is emptied first. A null list fails with an internal error.
  HRESULT GetFileNames(CATListValCATUnicodeString* pFileNames) const;
  // The file paths in order (the list is emptied first); a null list fails.
  HRESULT GetFilePaths(CATListValCATUnicodeString* pFilePaths) const;
  // The pairs in order (both lists emptied first); a null list, or pairs that
  // do not match up, fail with an internal error (the outputs stay empty).
  HRESULT GetLinkTypesAndFilePaths(CATListValCATUnicodeString* pLinkTypes,
                                   CATListValCATUnicodeString* pFilePaths) const;

  CATUnicodeString GetLinkTypes() const;
  CATUnicodeString GetFileNames() const;
  CATUnicodeString GetPdmFileClasses() const;
  CATUnicodeString GetPdmFileKeys() const;
  CATUnicodeString GetLinkSubClasses() const;

  // "CATIA Link Info: '<types>' / '<names>' / '<classes>' / '<keys>'".
  CATUnicodeString ToString() const;

  int operator==(const KDNCatiaLinkInfo& iOther) const;
  int operator!=(const KDNCatiaLinkInfo& iOther) const;

 private:
  CATUnicodeString m_usLinkTypes;
  CATUnicodeString m_usFileNames;
  CATUnicodeString m_usPdmFileClasses;
  CATUnicodeString m_usPdmFileKeys;
  CATUnicodeString m_usLinkSubClasses;
  CATListValCATUnicodeString m_LinkTypes;
  CATListValCATUnicodeString m_FilePaths;
};

#endif
