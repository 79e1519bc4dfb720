#ifndef CatiaEnvironmentMode_h
#define CatiaEnvironmentMode_h
// The context in which a caller asks for the custom CATIA environment
// (KDNPdmSessionUtil::UseCustomEnvironment): every request and updating,
// loading (load, open, query, expand), or the context served only when the
// schema's environment says "loadOthersReadOnly".

enum CatiaEnvironmentMode : int {
  CatiaEnvironmentModeDefault = 0,
  CatiaEnvironmentModeLoad = 1,
  CatiaEnvironmentModeLoadOthersReadOnly = 2
};

#endif
