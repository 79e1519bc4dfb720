// What the file-transfer program needs of a CATIA file object and the
// adaption of download lists to CATIA's released cache.

#include <time.h>

#include <cstdio>
#include <cstring>

#include "CATListOfCATUnicodeString.h"
#include "CATSettingRepository.h"
#include "CATTime.h"
#include "CATPathUtil.h"
#include "KDNDebugUtil.h"
#include "KDNEnvVarUtil.h"
#include "KDNErrorUtil.h"
#include "KDNFileUtil.h"
#include "KDNFileUtilExMapLocal.h"
#include "KDNGlobVarsUtil.h"
#include "KDNILoadCtx.h"
#include "KDNINodeAttributes.h"
#include "KDNIPdmNode.h"
#include "KDNIPdmNodeCont.h"
#include "KDNIPdmObjNode.h"
#include "KDNInfoUtil.h"
#include "KDNPdmGraphUtil.h"
#include "KDNPdmSessionUtil.h"
#include "KDNSchemaUtil.h"
#include "KDNStringUtil.h"
#include "KDNSettingsUtil.h"

namespace {

// ---- default services ----

// The external file name, the exchange folder probed for the CATIA files
// made of it (S_FALSE and the name unchanged when the node has none).
HRESULT CdGetExternalFileNameFromPdm(const KDNIPdmNode_var& spIPdmNode, CATUnicodeString* pusFileName) {
  return KDNInfoUtil::GetExternalFileNameFromPdm(spIPdmNode, pusFileName, 1, 0);
}

// The released-cache mode of the user ("ReleasedCacheMode" of "KDNOptions"):
// 1 when the repository or the key is missing.
int CdReleasedCacheMode() {
  CATSettingRepository* pRepository = KDNSettingsUtil::GetOptionsRepository();
  int iMode = 1;
  if (!pRepository || pRepository->IsPresent("ReleasedCacheMode", "int") <= 0) return 1;
  // A failed read gives 1 as well, whatever it left in iMode. AdaptFileClientDataToKdnCache
  // changes nothing at 1 or below, so an unreadable setting leaves the download lists as they are.
  if (pRepository->ReadSetting("ReleasedCacheMode", &iMode) != 1) return 1;
  return iMode;
}

// The time part of a cache file name: ".%Y-%m-%d-%H.%M.%S.cgr" of the
// moment, in UTC or in local time.
CATUnicodeString CdCacheSuffix(const CATTime& Time, int iUtc) {
  // 5 March 2024, 14:07:09 gives ".2024-03-05-14.07.09.cgr", which is 1 + 10 + 1 + 8 + 4 = 24
  // characters. GetFilesToKeep cuts off that many (kCuCgrCacheSuffixLength) to get from a CGR name
  // to the file it was made from, so the format and that length must change together.
  return Time.ConvertToString(".%Y-%m-%d-%H.%M.%S.cgr", iUtc ? CATTimeUTC : CATTimeLocal);
}

}  // namespace

// While this is NULL, GetKdnCacheDirExMap asks GetCacheSettings, which reports the cache as not
// activated; the cache folder then comes out empty. A function set here takes its place and lets
// the folder choice and the list changes below run.
KDNFileUtil::CacheSettingsForTest KDNFileUtil::s_pCacheSettingsForTest = NULL;

// The result is a success with "not activated", not an error, so the caller goes on with an empty
// cache folder. The three pointers must be given, and each target is reset so that nothing from an
// earlier use remains.
HRESULT KDNFileUtil::GetCacheSettings(unsigned char* pbActivated, CATListValCATUnicodeString* pReleasedCacheDirs,
                                      unsigned char* pbUtc) {
  KDN_DEBUG_SCOPE("KDNFileUtil::GetCacheSettings");
  KDN_CHECK_ASSERT(pbActivated != NULL);
  KDN_CHECK_ASSERT(pReleasedCacheDirs != NULL);
  KDN_CHECK_ASSERT(pbUtc != NULL);
  // CATIA's released-cache folders are Windows drive paths: on Linux the
  // cache is not used and counts as not activated.
  *pbActivated = 0;
  pReleasedCacheDirs->RemoveAll();
  *pbUtc = 0;
  KDN_RETURN_OK;
}

// Collects the keys, the target path and the version marks for one file. The first three output
// pointers must be given; the later ones may be NULL. When the node yields no file name, the call
// still succeeds but leaves *pusExMapFilePath and *pusFileName untouched, so the caller must have
// initialised them. pusNewVersion is filled only when pusCreateNewVersion is given too.
HRESULT KDNFileUtil::GetFileClientData(const KDNIPdmNode_var& spIPdmNodeOnCatiaFileNode,
                                       CATUnicodeString* pusCadItemPdmKey, CATUnicodeString* pusFileItemPdmKey,
                                       CATUnicodeString* pusExMapFilePath, CATUnicodeString* pusCreateNewVersion,
                                       CATUnicodeString* pusNewVersion, const CATUnicodeString* pusDirectory,
                                       CATUnicodeString* pusFileName) {
  KDN_DEBUG_SCOPE("KDNFileUtil::GetFileClientData");
  KDN_CHECK_VAR(spIPdmNodeOnCatiaFileNode);
  KDN_CHECK_ASSERT(pusCadItemPdmKey != NULL);
  KDN_CHECK_ASSERT(pusFileItemPdmKey != NULL);
  KDN_CHECK_ASSERT(pusExMapFilePath != NULL);

  // The fixed entry names are made once, not per file.
  static const CATUnicodeString s_usFileObjectIdEntry("KdnFileObjectId");
  static const CATUnicodeString s_usExternalFileObjectIdEntry("KdnExternalFileObjectId");
  static const CATUnicodeString s_usCreateNewVersionEntry("KdnCreateNewVersion");
  static const CATUnicodeString s_usVersioningParameter("Versioning");
  const unsigned char bExternal =
      KDNSchemaUtil::CheckForCadOwner() && spIPdmNodeOnCatiaFileNode->BelongsToExternalAuthoringTool() ? 1 : 0;
  // Both choices are static objects of the same type, so the reference binds to one of them
  // without a copy and stays valid.
  const CATUnicodeString& usEntryName = bExternal ? s_usExternalFileObjectIdEntry : s_usFileObjectIdEntry;

  CATUnicodeString usFileItemKey;
  CATBoolean bFound = FALSE;
  HRESULT hr = spIPdmNodeOnCatiaFileNode->GetKdnInfoAttr(usEntryName, &usFileItemKey, FALSE, &bFound, TRUE);
  KDNErrorUtil::ForgetError(hr);
  // A failed query and a missing attribute are treated alike: the key becomes "-" and the call
  // goes on.
  if (FAILED(hr) || !bFound) usFileItemKey = "-";
  *pusFileItemPdmKey = usFileItemKey;
  *pusCadItemPdmKey = spIPdmNodeOnCatiaFileNode->GetPdmKey();

  CATUnicodeString usFileName;
  hr = KDNInfoUtil::GetCatiaFileNameFromPdm(spIPdmNodeOnCatiaFileNode, &usFileName, 1);
  // The CATIA file name is required: a failure here ends the call, although both keys are already
  // written. The external name below is optional and its failure is dropped.
  KDN_CHECK_HR(hr, "KDNInfoUtil::GetCatiaFileNameFromPdm");
  if (bExternal) {
    // The external name replaces the CATIA file name as far as it was found;
    // without one the CATIA file name stays.
    hr = CdGetExternalFileNameFromPdm(spIPdmNodeOnCatiaFileNode, &usFileName);
    KDNErrorUtil::ForgetError(hr);
  }

  if (usFileName.GetLengthInChar() > 0) {
    // The name comes from the server and names the file the transfer program
    // writes: one entry of the target folder, none of the system's own; the
    // user learns which name was refused.
    hr = CheckNameFromPdm(usFileName);
    if (FAILED(hr)) return hr;
    CATUnicodeString usPath;
    // A given directory takes the place of the exchange folder as the target; the name has passed
    // the same check in both cases.
    if (pusDirectory) {
      KDN_CHECK_HR(MakePath(*pusDirectory, usFileName, &usPath), "KDNFileUtil::MakePath");
    } else {
      KDN_CHECK_HR(CreateExMapFilePath(usFileName, &usPath), "CreateExMapFilePath");
    }
    *pusExMapFilePath = usPath;
    if (pusFileName) *pusFileName = usFileName;
  }

  if (pusCreateNewVersion) {
    CATUnicodeString usCreateNewVersion;
    bFound = FALSE;
    hr = spIPdmNodeOnCatiaFileNode->GetKdnInfoAttr(s_usCreateNewVersionEntry, &usCreateNewVersion, FALSE, &bFound, TRUE);
    KDNErrorUtil::ForgetError(hr);
    if (FAILED(hr) || !bFound) usCreateNewVersion = "-";
    *pusCreateNewVersion = usCreateNewVersion;
    // The answer is "true" when the update parameter "Versioning" counts as true and the node's
    // own create-new-version mark does not. If both count as true, it is "false". A parameter that
    // cannot be read becomes empty text and is judged like any other value.
    if (pusNewVersion) {
      CATUnicodeString usVersioning;
      hr = KDNGlobVarsUtil::GetUpdateParameter(s_usVersioningParameter, &usVersioning, TRUE);
      KDNErrorUtil::ForgetError(hr);
      if (FAILED(hr)) usVersioning = "";
      *pusNewVersion =
          KDNStringUtil::IsTrue(usVersioning) && !KDNStringUtil::IsTrue(usCreateNewVersion) ? "true" : "false";
    }
  }
  KDN_RETURN_OK;
}

// Finds the subfolder of the released cache that belongs to the exchange folder. An empty result
// with a success code means that no cache is to be used, so callers must test the text and not
// just the return code.
HRESULT KDNFileUtil::GetKdnCacheDirExMap(CATUnicodeString& usKdnCacheDirExMap, int& iTimestampFormatUTC) {
  KDN_DEBUG_SCOPE("KDNFileUtil::GetKdnCacheDirExMap");
  // Both outputs are reset first because several early returns below leave them as they are.
  usKdnCacheDirExMap = "";
  iTimestampFormatUTC = 0;

  unsigned char bActivated = 0, bUtc = 0;
  CATListValCATUnicodeString ReleasedCacheDirs;
  HRESULT hr = s_pCacheSettingsForTest ? s_pCacheSettingsForTest(&bActivated, &ReleasedCacheDirs, &bUtc)
                                      : GetCacheSettings(&bActivated, &ReleasedCacheDirs, &bUtc);
  if (FAILED(hr)) {
    KDNErrorUtil::ForgetError(hr);
    KDN_TRACE("the cache settings cannot be read");
    bActivated = 0;
  }
  CATUnicodeString usCacheDir;
  if (bActivated) {
    if (ReleasedCacheDirs.Size() > 0) {
      CATUnicodeString usWanted;
      KDN_CHECK_HR(KDNEnvVarUtil::GetOptionalEnvVarValue("KDN_RELCACHE_DIR", &usWanted),
                   "KDNEnvVarUtil::GetOptionalEnvVarValue");
      if (usWanted.GetLengthInChar() == 0) {
        // Without the environment variable the first configured folder is taken; these lists count
        // from 1.
        usCacheDir = ReleasedCacheDirs[1];
      } else {
        // The loop stops at the first match, since usCacheDir is then no longer empty. The
        // spelling of the settings is kept, not that of the variable. Without a match there is no
        // fallback to the first folder: the warning is traced and the cache stays unused.
        for (int i = 1; i <= ReleasedCacheDirs.Size() && usCacheDir.GetLengthInChar() == 0; i++) {
          unsigned char bEqual = 0;
          KDN_CHECK_HR(CompareDirPath(ReleasedCacheDirs[i], usWanted, &bEqual), "KDNFileUtil::CompareDirPath");
          if (bEqual) usCacheDir = ReleasedCacheDirs[i];
        }
        if (usCacheDir.GetLengthInChar() == 0)
          KDN_TRACE_LINE("KDNFileUtil::GetKdnCacheDirExMap -> Warning: The KDN_RELCACHE_DIR environment variable is "
                         "set to '",
                         usWanted,
                         "', but the corresponding directory is not defined in your Catia released cache settings!!");
      }
    }
    if (bUtc) iTimestampFormatUTC = 1;
  }
  if (usCacheDir.GetLengthInChar() == 0) KDN_RETURN_OK;

  CATUnicodeString usExMapPath;
  KDN_CHECK_HR(KDNExMapFolder(&usExMapPath), "KDNSchemaUtil::GetExMapPath");
  // The cache keeps the files of a folder under the folder's drive number
  // and its path without the drive.
  const char* const pcDriveLetters = "ABCDEFGHIJKLMNOPQRSTUVWXYZ";
  const CATUnicodeString usDriveLetter = usExMapPath.GetLengthInChar() > 0 ? usExMapPath.SubString(0, 1) : "";
  // Only capital letters are looked up, so a path beginning with "c" or with "/" gives no disk
  // number and the result stays empty.
  const char* pcFound =
      usDriveLetter.GetLengthInChar() == 1 ? std::strchr(pcDriveLetters, usDriveLetter.ConvertToChar()[0]) : NULL;
  // strchr also finds the terminating zero when asked for a zero character; testing *pcFound keeps
  // that from counting as disk 26.
  const int iDiskNumber = pcFound && *pcFound ? static_cast<int>(pcFound - pcDriveLetters) : -1;
  KDN_TRACE_LINE("KDNFileUtil::GetKdnCacheDirExMap -> ", "usDriveLetter:'", usDriveLetter, "', DiskNum:'",
                 iDiskNumber, "'");
  if (iDiskNumber < 0) {
    KDN_TRACE_LINE("KDNFileUtil::GetKdnCacheDirExMap --> Invalid exchange map drive letter");
    KDN_RETURN_OK;
  }
  char acDisk[16];
  // The number is written in hexadecimal, counted from A = 0: C gives "2", K gives "a" and Z gives
  // "19".
  std::snprintf(acDisk, sizeof(acDisk), "%x", iDiskNumber);
  const int iLength = usExMapPath.GetLengthInChar();
  // For the exchange folder "C:\exmap" the length is 8, so SubString(2, 6) gives "\exmap" and the
  // last part becomes "#2\exmap". A bare "C:" adds nothing after "#2". No separator is put between
  // usCacheDir and "cgr".
  usKdnCacheDirExMap = usCacheDir + "cgr" + CATPathSeparatorString + "#" + acDisk +
                       (iLength > 2 ? usExMapPath.SubString(2, iLength - 2) : CATUnicodeString());
  KDN_RETURN_OK;
}

// The four lists run in parallel: index i in each describes the same transfer. Mode 2 adds a
// second transfer for the cache file; mode 4 turns the existing one into the cache transfer and
// leaves a placeholder for the CATIA file; mode 3 picks between the two per file by whether
// check-in is allowed. A failure inside the loop ends the call with the changes for earlier files
// already made.
HRESULT KDNFileUtil::AdaptFileClientDataToKdnCache(CATListValCATUnicodeString& FilePdmKeys,
                                                   CATListValCATUnicodeString& FileItemKeys,
                                                   CATListValCATUnicodeString& TargetPaths,
                                                   CATListValCATUnicodeString& ItemProperties,
                                                   const CATUnicodeString* pusTargetDirectory) {
  KDN_DEBUG_SCOPE("KDNFileUtil::AdaptFileClientDataToKdnCache");
  const int iMode = CdReleasedCacheMode();
  CATUnicodeString usProperty;
  HRESULT hr = KDNPdmSessionUtil::GetPdmSessionStringAttribute("CadCacheFileItemProperty", &usProperty, 0);
  KDNErrorUtil::ForgetError(hr);
  if (FAILED(hr)) usProperty = "";

  CATUnicodeString usPrefix;
  if (pusTargetDirectory) {
    CATUnicodeString usLast;
    KDN_CHECK_HR(GetFileNameFromPathString(*pusTargetDirectory, &usLast), "KDNFileUtil::GetFileNameFromPathString");
    // A target directory "/tmp/job7" gives the prefix "job7_", which goes before both the cache
    // file name and the placeholder name.
    usPrefix = usLast + "_";
  }
  CATUnicodeString usExMapPath, usCacheDir;
  KDN_CHECK_HR(KDNExMapFolder(&usExMapPath), "KDNSchemaUtil::GetExMapPath");
  int iUtc = 0;
  KDN_CHECK_HR(GetKdnCacheDirExMap(usCacheDir, iUtc), "KDNFileUtil::GetKdnCacheDirExMap");

  KDN_TRACE_LINE("KDNFileUtil::AdaptFileClientDataToKdnCache, CacheFileDownloadMode      = ", iMode);
  KDN_TRACE_LINE("KDNFileUtil::AdaptFileClientDataToKdnCache, usCadCacheFileItemProperty = ", usProperty);
  KDN_TRACE_LINE("KDNFileUtil::AdaptFileClientDataToKdnCache, usKdnCacheDirExMap         = ", usCacheDir);
  KDN_TRACE_LINE("KDNFileUtil::AdaptFileClientDataToKdnCache, TimestampFormatUTC         = ", iUtc);
  // Any one of these switches the adaption off, and the lists are left alone. This comes before
  // the size check, so lists of unequal length are noticed only when the cache is in use.
  if (iMode <= 1 || usProperty.GetLengthInChar() == 0 || usCacheDir.GetLengthInChar() == 0) KDN_RETURN_OK;

  // The count is taken once because the loop may append to these lists. With 3 files in mode 2
  // they grow to 6 entries, but only the first 3 are visited; testing against the growing size
  // would process the added entries again without end.
  const int iCount = FilePdmKeys.Size();
  KDN_CHECK_ASSERT(FileItemKeys.Size() == iCount && TargetPaths.Size() == iCount && ItemProperties.Size() == iCount);
  KDNIPdmNodeCont_var spIPdmNodeCont;
  KDN_CHECK_HR(KDNGlobVarsUtil::GetGlobalPdmNodeContainer(&spIPdmNodeCont),
               "KDNGlobVarsUtil::GetGlobalPdmNodeContainer");
  KDN_CHECK_VAR(spIPdmNodeCont);
  const unsigned char bMultishape = KDNPdmSessionUtil::UseMultishape();
  for (int i = 1; i <= iCount; i++) {
    // Copies, not references: the same lists are appended to further down.
    const CATUnicodeString usPdmKey = FilePdmKeys[i];
    const CATUnicodeString usFileItemKey = FileItemKeys[i];
    // A key the session's graph does not know is left as it is.
    KDNIPdmNode_var spIPdmNode;
    CATBoolean bFound = FALSE;
    hr = spIPdmNodeCont->GetPdmNodeByKey(usPdmKey, &spIPdmNode, &bFound);
    KDNErrorUtil::ForgetError(hr);
    if (FAILED(hr) || !bFound || !spIPdmNode) continue;
    KDNINodeAttributes_var spINodeAttributes = spIPdmNode;
    KDN_CHECK_VAR(spINodeAttributes);
    CATUnicodeString usHasCacheFile;
    hr = spINodeAttributes->GetStringAttributeValue(usProperty, &usHasCacheFile, FALSE, TRUE);
    KDNErrorUtil::ForgetError(hr);
    // An empty value of the configured property means there is no cache file to fetch for this
    // object, so its entry stays an ordinary download.
    if (FAILED(hr) || usHasCacheFile.GetLengthInChar() == 0) continue;
    if (bMultishape) {
      CATUnicodeString usSpecific;
      CATBoolean bFound = FALSE;
      hr = spIPdmNode->GetKdnInfoAttr("KdnSpecificCadFiles", &usSpecific, FALSE, &bFound, TRUE);
      KDNErrorUtil::ForgetError(hr);
      // With multishape in use, an object that has specific CAD files keeps its ordinary download.
      if (SUCCEEDED(hr) && bFound && usSpecific.GetLengthInChar() > 0) continue;
    }

    CATUnicodeString usFileName, usPdmDate;
    KDN_CHECK_HR(KDNInfoUtil::GetCatiaFileNameFromPdm(spIPdmNode, &usFileName, 1),
                 "KDNInfoUtil::GetCatiaFileNameFromPdm");
    KDN_EXMAP_CHECK_NAME(usFileName);
    KDN_CHECK_HR(KDNInfoUtil::GetLastModificationDateFromPdm(spIPdmNode, &usPdmDate),
                 "KDNInfoUtil::GetLastModificationDateFromPdm");
    CATTime PdmTime;
    KDN_CHECK_HR(ConvertPdmTimestampToCATTime(usPdmDate, PdmTime), "KDNFileUtil::ConvertPdmTimestampToCATTime");
    // The PDM modification date is part of the name, so a file changed on the server gets a new
    // cache name and an older cache file is not taken for it.
    const CATUnicodeString usCacheFileName = usPrefix + usFileName + CdCacheSuffix(PdmTime, iUtc);
    // Prefix and suffix make a new name that the check of usFileName has not seen.
    KDN_EXMAP_CHECK_NAME(usCacheFileName);
    CATUnicodeString usCacheFilePath;
    KDN_CHECK_HR(MakePath(usCacheDir, usCacheFileName, &usCacheFilePath), "KDNFileUtil::MakePath");

    unsigned char bCheckInAllowed = 0;
    // The question is asked in mode 3 alone; in the other modes the flag stays 0 and is not used.
    if (iMode == 3)
      KDN_CHECK_HR(KDNInfoUtil::PdmObjectIsCheckInAllowed(spIPdmNode, &bCheckInAllowed),
                   "KDNInfoUtil::PdmObjectIsCheckInAllowed");
    if (iMode == 2 || (iMode == 3 && bCheckInAllowed)) {
      // Entry i keeps its own target, so the CATIA file and its cache file are both fetched, under
      // the same two keys.
      FilePdmKeys.Append(usPdmKey);
      FileItemKeys.Append(usFileItemKey);
      TargetPaths.Append(usCacheFilePath);
      ItemProperties.Append(usProperty);
    } else if (iMode == 4 || iMode == 3) {
      const CATUnicodeString usPlaceholderName = usPrefix + usFileName;
      KDN_EXMAP_CHECK_NAME(usPlaceholderName);
      const CATUnicodeString usPlaceholderPath = KDNExMapJoin(usExMapPath, usPlaceholderName);
      // The placeholder is made before entry i is redirected: if it fails, the entry still names
      // the CATIA file as its target. It carries both keys and the PDM date of the file it stands
      // for.
      KDN_CHECK_HR(MakePlaceholderFile(usPlaceholderPath, usPdmKey, usFileItemKey, usPdmDate),
                   "KDNFileUtil::MakePlaceholderFile");
      // The two keys of entry i stay; target and property now describe the cache file, so this
      // entry no longer fetches the CATIA file itself.
      TargetPaths[i] = usCacheFilePath;
      ItemProperties[i] = usProperty;
    }
  }
  KDN_RETURN_OK;
}
