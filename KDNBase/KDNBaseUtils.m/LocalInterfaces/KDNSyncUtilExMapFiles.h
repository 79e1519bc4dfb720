#ifndef KDNSyncUtilExMapFiles_h
#define KDNSyncUtilExMapFiles_h
// The exchange-folder files of the tree synchronisation's new and replacing
// documents. A file name built from PDM data (a part number, a CATIA file
// name) names a file only after the one check of names from outside; a file
// of that name already in the exchange folder is used, never created or
// copied over; and a file that holds another document than PDM describes is
// left alone and told to the user.

#include "CATUnicodeString.h"
#include "IUnknown.h"

class KDNSyncUtilExMapFiles {
 public:
  // S_OK for a name that may name a file of the exchange folder; else the
  // error "KDNMessageUtil.FileNameFromPdmNotAllowed_1441", also told in the
  // information list (the validator's refusal is traced).
  static HRESULT CheckFileNameFromPdm(const CATUnicodeString& usFileName);

  // Whether the exchange folder holds a file of that name (*pbExists) and,
  // when it does, whether it is the document PDM describes (*pbFits): a
  // document whose root product carries usPartNumber. A file that is not (or
  // cannot be read as a document) is told in the information list with the
  // warning "KDNMessageUtil.ExMapFileIsNotPdmDocument_1442". A document read
  // for the question only leaves the session again. The name must pass
  // CheckFileNameFromPdm.
  static HRESULT FindExMapFile(const CATUnicodeString& usFileName, const CATUnicodeString& usPartNumber,
                               unsigned char* pbExists, unsigned char* pbFits);

  // Copies the template (usTemplateDir joined with usTemplateFileName) into
  // the exchange folder as usTargetFileName without ever replacing a file:
  // the copy is made under a private name and renamed into place only while
  // no file of the target name exists (*pbCopied FALSE then, the private copy
  // removed). A missing template: "KDNMessageUtil.TemplateFileNotFound_1133".
  static HRESULT CopyTemplateExclusively(const CATUnicodeString& usTemplateDir,
                                         const CATUnicodeString& usTemplateFileName,
                                         const CATUnicodeString& usTargetFileName, unsigned char* pbCopied);

  KDNSyncUtilExMapFiles() = delete;
};

#endif
