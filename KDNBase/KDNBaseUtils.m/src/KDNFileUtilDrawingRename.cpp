// Renaming an open drawing (or CATProcess or catalog document) to the name
// its newly created PDM file object gives it, and the suffix of duplicated
// drawings.

#include <sys/stat.h>

#include <string>

#include "CATDocument.h"
#include "CATPathUtil.h"
#include "KDNDebugUtil.h"
#include "KDNDocUtil.h"
#include "KDNErrorUtil.h"
#include "KDNFileUtil.h"
#include "KDNFileUtilExMapLocal.h"
#include "KDNIPdmNode.h"
#include "KDNIPdmObjNode.h"
#include "KDNInfoUtil.h"
#include "KDNPdmGraphUtil.h"
#include "KDNPdmSessionUtil.h"

namespace {

// The refusal of a save that would write over a file the user changed: the
// assertion error naming it.
HRESULT DrRefused(const CATUnicodeString& usPath, const char* pcFile, int iLine) {
  const std::string Condition = "KDNSaveAsMayReplace(\"" + usPath.ConvertToStdString() + "\")";
  return KDNErrorUtil::AssertionFailedReturn(Condition.c_str(), pcFile, iLine);
}

}  // namespace

CATUnicodeString KDNFileUtil::GetDrawingFilenameExtForDuplicate() { return CATUnicodeString("-DUPLICATE"); }

HRESULT KDNFileUtil::RenameDrwDocInSessionIfNecessary(const KDNIPdmNode_var& spIPdmNodeOnNewCatDrwNode,
                                                      CATDocument* pDrwDoc) {
  KDN_DEBUG_SCOPE("KDNFileUtil::RenameDrwDocInSessionIfNecessary");
  KDN_CHECK_VAR(spIPdmNodeOnNewCatDrwNode);
  KDN_CHECK_ASSERT(pDrwDoc != NULL);
  KDNIPdmObjNode_var spIPdmObjNodeOnNewlyCreatedNode = spIPdmNodeOnNewCatDrwNode;
  KDN_CHECK_VAR(spIPdmObjNodeOnNewlyCreatedNode);
  CATBoolean bIsCatiaFileNode = FALSE;
  KDN_CHECK_HR(KDNPdmGraphUtil::IsCatiaFileNode(spIPdmObjNodeOnNewlyCreatedNode, &bIsCatiaFileNode),
               "KDNPdmGraphUtil::IsCatiaFileNode");
  KDN_CHECK_ASSERT(bIsCatiaFileNode);

  CATUnicodeString usDocFileName, usDocName;
  KDN_CHECK_HR(GetFileName(pDrwDoc, &usDocFileName), "KDNFileUtil::GetFileName");
  KDN_CHECK_HR(GetFileNameWithoutExtension(usDocFileName, &usDocName), "KDNFileUtil::GetFileNameWithoutExtension");

  // With independent native file names the PDM holds the whole file name,
  // extension included: it is compared with the document's whole name, so
  // that a document that already carries it is not saved again.
  CATUnicodeString usPdmFileObjName, usCompared = usDocName;
  if (KDNPdmSessionUtil::IndependentNativeFileName()) {
    KDN_CHECK_HR(KDNInfoUtil::GetCatiaFileNameFromPdm(spIPdmNodeOnNewCatDrwNode, &usPdmFileObjName, 1),
                 "KDNInfoUtil::GetCatiaFileNameFromPdm");
    usCompared = usDocFileName;
  } else {
    KDN_CHECK_HR(KDNInfoUtil::GetPdmFileObjInfo(spIPdmNodeOnNewCatDrwNode, NULL, &usPdmFileObjName),
                 "KDNInfoUtil::GetPdmFileObjInfo");
  }
  KDN_TRACE("usPdmFileObjName:'", usPdmFileObjName, "'");

  if (usPdmFileObjName != usCompared) {
    // The name comes from the server and names a file of the exchange
    // folder; a file there that the user changed (or that was never
    // downloaded) is not written over.
    // The file the save writes: the name in the exchange folder with the
    // document's type added as the save adds it.
    KDN_EXMAP_CHECK_NAME(usPdmFileObjName);
    CATUnicodeString usTargetPath, usTarget;
    KDN_CHECK_HR(CreateExMapFilePath(usPdmFileObjName, &usTargetPath), "CreateExMapFilePath");
    KDN_CHECK_HR(AddFileExtensionIfNecessary(pDrwDoc, &usTargetPath, ""), "KDNFileUtil::AddFileExtensionIfNecessary");
    KDN_CHECK_HR(GetFileNameFromPathString(usTargetPath, &usTarget), "KDNFileUtil::GetFileNameFromPathString");
    struct stat Status;
    if (usTargetPath != pDrwDoc->StorageName() && ::lstat(usTargetPath.ConvertToChar(), &Status) == 0) {
      if (!S_ISREG(Status.st_mode)) return DrRefused(usTargetPath, __FILE__, __LINE__);
      unsigned char bExists = 0, bModified = 1;
      KDN_CHECK_HR(FileExistsInExMap(usTarget, &bExists, &bModified), "KDNFileUtil::FileExistsInExMap");
      if (bModified) return DrRefused(usTargetPath, __FILE__, __LINE__);
    }

    KDN_CHECK_HR(KDNDocUtil::SaveCatDocInExMapAs(pDrwDoc, usPdmFileObjName, "", "", NULL, 0, NULL, NULL, ""),
                 "KDNDocUtil::SaveCatDocInExMapAs");
    KDNDocUtil::SetDirty(1, pDrwDoc);
    CATUnicodeString usNewFileName;
    KDN_CHECK_HR(GetFileName(pDrwDoc, &usNewFileName), "KDNFileUtil::GetFileName");
    KDN_TRACE("'", usPdmFileObjName, "' != '", usCompared, "' -> saved as '", usNewFileName, "'.");
  }

  const HRESULT hr = KDNPdmGraphUtil::UpdateCatDrawingProperties(spIPdmObjNodeOnNewlyCreatedNode, pDrwDoc);
  KDN_CHECK_HR_TRACE(hr, "KDNPdmGraphUtil::UpdateCatDrawingProperties");
  KDNErrorUtil::ForgetError(hr);
  KDN_RETURN_OK;
}
