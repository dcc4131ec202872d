// The suite's folder in the user's cache folder ("orvanto4"). What the suite keeps there (the states
// of answers files known whole, which name the user's surveys; its runtime and temporary folders
// where the session gives none) is the user's alone: the folder and each folder the suite makes in
// it have rights 0700.
#pragma once
#include <QString>

// "orvanto4" in the user's cache folder: XDG_CACHE_HOME where that is an absolute path, else
// "$HOME/.cache"; empty without either. Read from the environment, so that it may be asked before
// the application object exists.
QString SuitenCacheordnerPfad();
// The folder `unterordner` of the suite's cache folder (the suite's folder itself for an empty
// name), made where missing and narrowed to rights 0700 together with the suite's folder above it.
// Its path, or empty when there is no cache folder, when the home folder is gone (none is made
// anew), or when either folder is not this user's (a link, another user's folder).
QString EigenerCacheordner(const QString& unterordner = {});
