#ifndef KDNMessageUtil_h
#define KDNMessageUtil_h
// The factories of the user messages: one static function per message, each
// returning a new KDNError, KDNWarning or KDNInformation (one reference, owned
// by the caller) keyed "KDNMessageUtil.<Name>_<number>" in the catalogue
// "KDNUserMessages", with the message's parameters in order; null when the
// message could not be made. The caller returns it as its failure
// (KDN_RETURN_ERROR), adds it to the information list or shows it.

#include "CATError.h"
#include "CATUnicodeString.h"
#include "KDNIPdmObjNode.h"
#include "KDNMessageType.h"

class KDNMessageUtil {
 public:
  // Warning "KDNMessageUtil.EnvVarNotDefined_1013": /p1 the variable (or
  // setting) that has no value.
  static CATError* EnvVarNotDefinedWarning(const CATUnicodeString& iEnvVarName);

  // Error "KDNMessageUtil.KeyAlreadyExistsInTable_1121": /p1 the key.
  static CATError* KeyAlreadyExistsInTableError(const CATUnicodeString& iKey);

  // Warning "KDNMessageUtil.CouldNotRetrieveCatiaFilesRelatedToPart_1135": /p1
  // the part's label (its description; "<NULL_var>" for a null node).
  static CATError* CouldNotRetrieveCatiaFilesRelatedToPartWarning(const KDNIPdmObjNode_var& iPart);

  // ---- files of the exchange folder ----
  // Error "KDNMessageUtil.NoFileAccess_1055": /p1 the path of the file that
  // could not be written.
  static CATError* NoFileAccessError(const CATUnicodeString& iFilePath);
  // Error "KDNMessageUtil.FileNotFound_1176": /p1 the file path.
  static CATError* FileNotFoundError(const CATUnicodeString& iFilePath);
  // ---- end of the files of the exchange folder ----

  // ---- messages of the PDM session ----
  // Error "KDNMessageUtil.VersionMismatch_1153": /p1 the server's version, /p2
  // the client's version.
  static CATError* VersionMismatchError(const CATUnicodeString& iServerVersion, const CATUnicodeString& iClientVersion);
  // Error "KDNMessageUtil.DatamodelMismatch_1294": /p1 the server's
  // "UseBomPartStructure", /p2 the schema's.
  static CATError* DatamodelMismatchError(const CATUnicodeString& iServerValue, const CATUnicodeString& iSchemaValue);
  // Warning "KDNMessageUtil.CustomEnvValueNotDefined_1172": /p1 the
  // environment variable that has no value.
  static CATError* CustomEnvValueNotDefined(const CATUnicodeString& iEnvVarName);
  // Error "KDNMessageUtil.NoPdmTemplateFileFound_1155": /p1 the template file.
  static CATError* NoPdmTemplateFileFound(const CATUnicodeString& iTemplateFileName);
  // ---- end of the messages of the PDM session ----

  // ---- messages of the schema model (source KDNMessageUtilSchema.cpp) ----
  // Error "KDNMessageUtil.XmlElementMissing_1006": /p1 the name of the missing
  // element, attribute or entry.
  static CATError* XmlElementMissingError(const CATUnicodeString& iName);
  // Error "KDNMessageUtil.FileDoesNotExist_1150": /p1 the path.
  static CATError* FileDoesNotExist(const CATUnicodeString& iFilePath);
  // Error "KDNMessageUtil.SchemaInitError_1129": /p1 why the schema could not
  // be read (may be empty).
  static CATError* SchemaInitError(const CATUnicodeString& iText);
  // Warning "KDNMessageUtil.ExMapDirDoesNotExist_1015": /p1 the folder.
  static CATError* ExMapDirDoesNotExistWarning(const CATUnicodeString& iDirPath);
  // Warning "KDNMessageUtil.ExMapDirPathEndsWithSeparator_1036": /p1 the folder.
  static CATError* ExMapDirPathEndsWithSeparator(const CATUnicodeString& iDirPath);
  // Error "KDNMessageUtil.NoStandardPartDirectorySet_1180", no parameter.
  static CATError* NoStandardPartDirectorySetError();
  // Error "KDNMessageUtil.ColorStringNotSupportedError_1226": /p1 the colour
  // name.
  static CATError* ColorStringNotSupportedError(const CATUnicodeString& iColor);
  // ---- end of the messages of the schema model ----

  // ---- messages of the schema's element classes (source
  // KDNMessageUtilSchemaElements.cpp) ----
  // Error "KDNMessageUtil.CustomContextActionDefinedMoreThanOnce_1197": /p1 the
  // action, /p2 the node type.
  static CATError* CustomContextActionDefinedMoreThanOnceError(const CATUnicodeString& iActionName,
                                                               const CATUnicodeString& iNodeName);
  // Information "KDNMessageUtil.CouldNotFindFittingPdmTree_1067": /p1 the part
  // type, /p2 the class.
  static CATError* CouldNotFindFittingPdmTree(const CATUnicodeString& iPartType, const CATUnicodeString& iClass);
  // Warning "KDNMessageUtil.NoMainCatiaFileClassDefined_1026": /p1 the part
  // class.
  static CATError* NoMainCatiaFileClassDefinedWarning(const CATUnicodeString& iPartClass);
  // "KDNMessageUtil.AsyncPdmRequestIsRunning_1290", no parameter: an
  // information, a warning or (for any other type) an error.
  static CATError* AsyncPdmRequestIsRunning(KDNMessageType iType);
  // ---- end of the messages of the schema's element classes ----

  // ==== message factory scheme, server messages and invocation errors (source KDNMessageUtilScheme.cpp) ====
  // ==== end of message factory scheme, server messages and invocation errors ====

  // ==== confirmation texts (source KDNMessageUtilPrompts.cpp) ====
  // ==== end of confirmation texts ====

  // ==== factories, series 1 (source KDNMessageUtilSeries1.cpp) ====
  // ==== end of factories, series 1 ====

  // ==== factories, series 2 (source KDNMessageUtilSeries2.cpp) ====
  // ==== end of factories, series 2 ====

  // ==== factories, series 3 (source KDNMessageUtilSeries3.cpp) ====
  // ==== end of factories, series 3 ====

  // ==== factories, series 4 (source KDNMessageUtilSeries4.cpp) ====
  // ==== end of factories, series 4 ====

  // ==== factories of the second half needed by the schema access (source KDNMessageUtilSecondHalf.cpp) ====
  // ==== end of factories of the second half needed by the schema access ====
};

#endif
