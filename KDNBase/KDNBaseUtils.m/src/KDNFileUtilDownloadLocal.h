#ifndef KDNFileUtilDownloadLocal_h
#define KDNFileUtilDownloadLocal_h
// What the two halves of the download decision share: the locally modified
// files collected by the file test and decided on after it.

#include "CATListOfCATUnicodeString.h"
#include "CATListValCATBaseUnknown_var.h"
#include "CATUnicodeString.h"
#include "IUnknown.h"

#include <vector>

class CATDocument;
class CATHashTabKDNHashTableStringValue;
class KDNILoadCtx_var;
class KDNIPdmNode_var;
class KDNIPdmObjNode_var;
enum KDNLoadMode : int;

struct KDNDownloadModifiedFiles {
  // The modified file objects and their file names, position by position.
  CATListValCATBaseUnknown_var ModifiedFilesInExmap;
  CATListValCATUnicodeString ModifiedFilenamesInExmap;
  // Position by position: whether the name is one of the object's specific
  // CAD files rather than its own file.
  std::vector<unsigned char> SpecificCadFile;
  int iCount = 0;
  // The texts that list the files in the prompt: all, and the editable ones.
  CATUnicodeString usAllFilesText;
  CATUnicodeString usEditableFilesText;
  // "OverwriteModifiedFilesDisplayAttributes" ("filename" when not set).
  CATListValCATUnicodeString DisplayAttributes;
  // "OverwriteModifiedBehavior": whether it is set, its first value and the
  // rule that files the user may not edit are always overwritten.
  unsigned char bBehaviourSet = 0;
  CATUnicodeString usBehaviour;
  unsigned char bOverwriteUnclaimed = 0;
};

// Whether a setting's text is "true", in any letter case.
unsigned char KDNDownloadIsTrueText(const CATUnicodeString& usText);
// Whether the schema setting exists and is "true", in any letter case.
unsigned char KDNDownloadSettingIsTrue(const char* iSettingName);

HRESULT KDNDownloadReadModifiedSettings(KDNDownloadModifiedFiles& ioModified);
// Adds a modified file to the lists and, for the first 20, to the texts.
HRESULT KDNDownloadAddModifiedFile(KDNDownloadModifiedFiles& ioModified, const KDNIPdmObjNode_var& spIPdmObjNode,
                                   const CATUnicodeString& usFileName, unsigned char bSpecificCadFile = 0);
// The specific CAD files of the objects (those to download and the modified
// ones) that lie in the exchange folder changed since their download, or
// with no record of one, added to the modified files: the download of their
// objects would replace them. A name the load context has a decision for
// already is not asked about again.
HRESULT KDNDownloadAddModifiedSpecificCadFiles(KDNDownloadModifiedFiles& ioModified,
                                               const CATListValCATBaseUnknown_var& Objects,
                                               KDNILoadCtx_var* pspILoadCtx);
// Decides on all modified files: overwritten ones are set aside and appended
// to the download list, kept ones are marked downloaded.
HRESULT KDNDownloadDecideModifiedFiles(KDNDownloadModifiedFiles& ioModified,
                                       CATListValCATBaseUnknown_var* pCatiaFilesToDownload,
                                       KDNILoadCtx_var* pspILoadCtx,
                                       CATHashTabKDNHashTableStringValue* pSpecificCadFilesHt,
                                       unsigned char bOverwriteCatProducts);
// After the decision: an object listed from position iFirst on for nothing
// but specific CAD files the user keeps (its own file lies in the exchange
// folder, each of its specific CAD files is kept or open in the session)
// would fetch nothing: it leaves the download list.
HRESULT KDNDownloadDropObjectsWithNothingToFetch(const KDNDownloadModifiedFiles& Modified,
                                                 CATListValCATBaseUnknown_var* pCatiaFilesToDownload, int iFirst,
                                                 KDNILoadCtx_var* pspILoadCtx);
// For an object whose own file is not downloaded: when it lists specific CAD
// files, the table names its file and the object is downloaded for them.
HRESULT KDNDownloadSpecificCadFilesStep(const KDNIPdmNode_var& spIPdmNode, const CATUnicodeString& usFileName,
                                        CATHashTabKDNHashTableStringValue* pSpecificCadFilesHt,
                                        CATListValCATBaseUnknown_var* pCatiaFilesToDownload);
// The full exchange-folder paths of the file and of its set-aside copy (both
// names single path components).
HRESULT KDNDownloadSetAsidePaths(const CATUnicodeString& usFileName, CATUnicodeString* pusFilePath,
                                 CATUnicodeString* pusSetAsidePath);
// Sets what lies under the name aside under its set-aside name (nothing
// there: true). False, with nothing changed, when it cannot be set aside or
// a set-aside copy exists already.
// With bKnownAbsent the caller knows that nothing lies under the name: the
// disk is not asked again.
bool KDNDownloadSetAside(const CATUnicodeString& usFileName, bool bKnownAbsent = false);
// KDNFileUtil::FindDocumentInSession for a path whose file name (its last
// component) the caller holds already. Without cgr documents, pNamed is the
// document the session's index gives for that name when the caller has
// asked it already (the index is not asked again).
HRESULT KDNFindDocumentInSessionNamed(const CATUnicodeString& usPath, const CATUnicodeString& usSoughtName,
                                      CATDocument** ppDocument, unsigned char bConsiderCgr,
                                      unsigned char* pbFoundThroughCgr, CATDocument* pNamed = NULL);
// Marks the object downloaded (KdnInfo "KdnDownloaded").
HRESULT KDNDownloadSetDownloadedFlag(const KDNIPdmNode_var& spIPdmNode);
// The object belongs to another authoring tool: its string attribute
// "authoring_tool" is set and is not "CATIA".
unsigned char KDNDownloadIsOfExternalAuthoringTool(const KDNIPdmNode_var& spIPdmNode);
// Whether anything (a file, a folder, a link) has that path.
unsigned char KDNDownloadEntryExists(const CATUnicodeString& usPath);

#endif
