# The save container, the saved-record base and the serializable dictionaries.
list(APPEND FOUNDATION_SOURCES
  QuillonCommon/SaveSystem/DataContainer.cpp
  QuillonCommon/SaveSystem/SaveableBase.cpp
  QuillonCommon/SaveSystem/SaveError.cpp
  QuillonCommon/SaveSystem/Installers/SaveSystemInstaller.cpp)
list(APPEND FOUNDATION_DEPS platform_reflect platform_json platform_di)
