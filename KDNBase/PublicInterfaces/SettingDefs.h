#ifndef SettingDefs_h
#define SettingDefs_h
// Names of schema settings, checks, options and check points. Each constant
// holds its own name (SettingDefs::PromptStyle is "PromptStyle"). Made when the
// base library is loaded, together with the constants of KDNGlobalConstants.h.

#include "CATUnicodeString.h"

class SettingDefs {
 public:
  static const CATUnicodeString AddMessage;
  static const CATUnicodeString AfterCadSync;
  static const CATUnicodeString AfterLocalSave;
  static const CATUnicodeString AfterPdmSync;
  static const CATUnicodeString AmlCallAttrs;
  static const CATUnicodeString AskUpdateReadonlyDrawing;
  static const CATUnicodeString BeforeCadSync;
  static const CATUnicodeString BeforePdmSync;
  static const CATUnicodeString CatiaFileNameEqPdmFileName;
  static const CATUnicodeString CatiaPartNumberEqFileName;
  static const CATUnicodeString Checkpoint;
  static const CATUnicodeString Duplicate;
  static const CATUnicodeString Error;
  static const CATUnicodeString ExcludeContext;
  static const CATUnicodeString IfFileNamePrefixEq;
  static const CATUnicodeString Information;
  static const CATUnicodeString PdmUpdateProcessCheck;
  static const CATUnicodeString PromptStyle;
  static const CATUnicodeString PsnInstanceCheck;
  static const CATUnicodeString PsnReferenceCheck;
  static const CATUnicodeString Query;
  static const CATUnicodeString Warning;
  static const CATUnicodeString YesNo;

  SettingDefs() = delete;
};

#endif
