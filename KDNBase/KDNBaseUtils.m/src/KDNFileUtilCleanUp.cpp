// The clean-up of the exchange folder at unload.
//
// CATIA files downloaded from the PDM server pile up in the exchange folder.
// Once per process, when the base library is unloaded, the files with CATIA
// extensions (and "jpg" thumbnails) are deleted from the least recently
// accessed on, while they together reach the size threshold of the schema
// (the xmap element's sizeThreshold in megabytes; 0 or less: no clean-up).
// Only files that the folder can give again are deleted. Passed over, their
// size staying in the sum so that younger files go instead:
// - the file of a document still open in the session (by bare file name);
// - a file changed since its download: the downloaded-files record does not
//   know it, or its time stamp differs from the recorded one. Saved work that
//   has not reached the PDM server yet is never lost here;
// - links (not followed, not counted) and anything that is no regular file.
// Files of other extensions (requests, responses, bookkeeping files, markers)
// are neither counted nor touched.

#include <sys/stat.h>

#include <climits>
#include <string>

#include "CATDeleteFile.h"
#include "CATDirectory.h"
#include "CATDocument.h"
#include "CATListPtrCATDocument.h"
#include "CATListOfCATUnicodeString.h"
#include "CATRawCollPV.h"
#include "CATSessionServices.h"
#include "KDNDebugUtil.h"
#include "KDNErrorUtil.h"
#include "KDNFileUtil.h"
#include "KDNFileUtilExMapLocal.h"
#include "KDNGenericShapeTypes.h"

namespace {

// One file that may go: its bare name, its size in bytes and its last
// access time in seconds, from one status query.
struct CuCandidate {
  CATUnicodeString usName;
  long long Size = 0;
  long long AccessTime = 0;
};

// The ending the released-file cache gives its CGR files: ".", a time stamp
// "%Y-%m-%d-%H.%M.%S" and ".cgr".
const int kCuCgrCacheSuffixLength = 24;

// The extension of the name (after its last dot, exact case); false when it
// has no dot.
bool CuExtension(const CATUnicodeString& usName, CATUnicodeString* pusExtension) {
  const HRESULT hr = KDNFileUtil::GetFileExtensionFromFileName(usName, pusExtension);
  if (FAILED(hr)) {
    KDNErrorUtil::ForgetError(hr);
    return false;
  }
  return true;
}

bool CuIsRelevantName(const CATUnicodeString& usName) {
  CATUnicodeString usExtension;
  if (!CuExtension(usName, &usExtension)) return false;
  return usExtension == "CATProduct" || usExtension == "CATPart" || usExtension == "CATDrawing" ||
         usExtension == "cgr" || usExtension == "model" || usExtension == "jpg" || KDNIsGenericShapeType(usExtension);
}

bool CuIsKept(const CATUnicodeString& usName, const CATListValCATUnicodeString& FilesToKeep) {
  for (int i = 1; i <= FilesToKeep.Size(); ++i)
    if (FilesToKeep[i] == usName) return true;
  return false;
}

// Whether the file may be given up: the downloaded-files record knows it and
// its time stamp is the one recorded at the download. Any doubt keeps it.
bool CuIsUnchangedDownload(const CATUnicodeString& usName, unsigned char* pbExists) {
  unsigned char bModified = 1;
  *pbExists = 1;
  const HRESULT hr = KDNFileUtil::FileExistsInExMap(usName, pbExists, &bModified);
  if (FAILED(hr)) {
    KDNErrorUtil::ForgetError(hr);
    *pbExists = 1;
    return false;
  }
  return !bModified;
}

}  // namespace

int KDNFileUtil::CmpAccTime(const void* pRecord1, const void* pRecord2) {
  if (!pRecord1 || !pRecord2) return 0;
  const CuCandidate* pCandidate1 = static_cast<const CuCandidate*>(pRecord1);
  const CuCandidate* pCandidate2 = static_cast<const CuCandidate*>(pRecord2);
  if (pCandidate1->AccessTime < pCandidate2->AccessTime) return -1;
  if (pCandidate1->AccessTime > pCandidate2->AccessTime) return 1;
  return 0;
}

HRESULT KDNFileUtil::GetExMapFilesForCleanUp(const CATUnicodeString& usExMapPath, CATRawCollPV* pCandidates,
                                             long long& oRelevantSizeSum) {
  KDN_DEBUG_SCOPE("KDNFileUtil::GetExMapFilesForCleanUp");
  if (!pCandidates) KDN_RETURN_OK;
  CATDirectory Directory;
  CATLibStatus LibStatus = CATOpenDirectory(usExMapPath.ConvertToChar(), &Directory);
  KDN_CHECK_ASSERT(LibStatus == CATLibSuccess);
  oRelevantSizeSum = 0;
  CATDirectoryEntry Entry;
  int iEndOfDir = 0;
  while (CATReadDirectory(&Directory, &Entry, &iEndOfDir) == CATLibSuccess && !iEndOfDir) {
    const CATUnicodeString usName(Entry.name);
    if (!CuIsRelevantName(usName)) continue;
    // The entry itself, not what a link points to: a link is no candidate.
    struct stat Status;
    if (::lstat(KDNExMapJoin(usExMapPath, usName).ConvertToChar(), &Status) != 0) continue;
    if (!S_ISREG(Status.st_mode)) continue;
    CuCandidate* pCandidate = new CuCandidate;
    pCandidate->usName = usName;
    pCandidate->Size = static_cast<long long>(Status.st_size);
    pCandidate->AccessTime = static_cast<long long>(Status.st_atime);
    pCandidates->Append(pCandidate);
    oRelevantSizeSum += pCandidate->Size;
  }
  LibStatus = CATCloseDirectory(&Directory);
  KDN_CHECK_ASSERT(LibStatus == CATLibSuccess);
  KDN_RETURN_OK;
}

void KDNFileUtil::GetFilesToKeep(CATListValCATUnicodeString* pFilesToKeep) {
  KDN_DEBUG_SCOPE("KDNFileUtil::GetFilesToKeep");
  const CATListPtrCATDocument* pDocuments = ::ListDocuments();
  if (!pDocuments || !pFilesToKeep) return;
  for (int i = 1; i <= pDocuments->Size(); ++i) {
    CATDocument* pDocument = (*pDocuments)[i];
    if (!pDocument) continue;
    const CATUnicodeString usStorageName = pDocument->StorageName();
    CATUnicodeString usExtension;
    if (CuExtension(usStorageName, &usExtension) &&
        (usExtension == "feat" || usExtension == "CATfct" || usExtension == "starter"))
      continue;
    CATUnicodeString usFileName;
    HRESULT hr = GetFileNameFromPathString(usStorageName, &usFileName);
    if (FAILED(hr)) {
      KDNErrorUtil::ForgetError(hr);
      continue;
    }
    pFilesToKeep->Append(usFileName);
    // A CGR file of the released-file cache keeps the file it was made from.
    const int iLength = usFileName.GetLengthInChar();
    if (CuExtension(usFileName, &usExtension) && usExtension == "cgr" && iLength > kCuCgrCacheSuffixLength)
      pFilesToKeep->Append(usFileName.SubString(0, iLength - kCuCgrCacheSuffixLength));
  }
}

void KDNFileUtil::CleanUpExMap() {
  KDN_DEBUG_SCOPE("KDNFileUtil::CleanUpExMap");
  KDN_TRACE_LINE("KDNFileUtil::CleanUpExMap");
  CATUnicodeString usExMapPath;
  long long ThresholdMB = 0;
  const HRESULT hr = KDNExMapFolder(&usExMapPath, &ThresholdMB);
  KDN_TRACE_LINE(" usExMapPath = '", usExMapPath, "'");
  KDN_TRACE_LINE(" ExMapSizeThreshold = ", ThresholdMB, " MB");
  if (FAILED(hr)) {
    KDNErrorUtil::ForgetError(hr);
    return;
  }
  if (ThresholdMB <= 0) return;
  const long long kBytesPerMB = 1048576;
  const long long Threshold = ThresholdMB > LLONG_MAX / kBytesPerMB ? LLONG_MAX : ThresholdMB * kBytesPerMB;
  KDN_TRACE_LINE(" ExMapSizeThreshold = ", Threshold, " byte");

  CATRawCollPV Candidates;
  long long Sum = 0;
  const HRESULT hrFiles = GetExMapFilesForCleanUp(usExMapPath, &Candidates, Sum);
  // A folder that cannot be read gives no candidates.
  KDNErrorUtil::ForgetError(hrFiles);
  KDN_TRACE_LINE(" Relevant FileSizeSum = ", Sum);
  Candidates.QuickSort(&KDNFileUtil::CmpAccTime);

  CATListValCATUnicodeString FilesToKeep;
  GetFilesToKeep(&FilesToKeep);

  for (int i = 1; i <= Candidates.Size() && Sum >= Threshold; ++i) {
    const CuCandidate* pCandidate = static_cast<const CuCandidate*>(Candidates[i]);
    if (CuIsKept(pCandidate->usName, FilesToKeep)) continue;
    unsigned char bExists = 1;
    if (!CuIsUnchangedDownload(pCandidate->usName, &bExists)) {
      KDN_TRACE_LINE("  keep changed file '", pCandidate->usName, "'");
      continue;
    }
    const CATUnicodeString usPath = KDNExMapJoin(usExMapPath, pCandidate->usName);
    KDN_TRACE_LINE("  delete file '", usPath, "'");
    // Still the regular file it was (a link put in its place stays).
    struct stat Status;
    if (bExists && ::lstat(usPath.ConvertToChar(), &Status) == 0 && S_ISREG(Status.st_mode))
      CATDeleteFile(usPath.ConvertToChar());
    // Counted as gone whether or not the delete succeeded.
    Sum -= pCandidate->Size;
  }
  KDN_TRACE_LINE(" Relevant FileSizeSum after clean-up = ", Sum, " byte = ", Sum / kBytesPerMB, " MB");
  for (int i = 1; i <= Candidates.Size(); ++i) delete static_cast<CuCandidate*>(Candidates[i]);
}
