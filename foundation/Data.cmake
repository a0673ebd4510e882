# The data tables and their spreadsheet import, the level list, the player profile with its
# wallet, and the progress records.
list(APPEND FOUNDATION_SOURCES
  Core/Data/AnalyticsData.cpp
  Core/Wallet/TrackedUserProfileModel.cpp
  DataEntities/GoogleSheetsImporter/DownloadByUrlService.cpp
  Dependencies/DataEntities/DataEntityGenerator/CsvParser.cpp
  Dependencies/DataEntities/DataEntityGenerator/DataEntityFieldParser.cpp
  Dependencies/DataEntities/DataEntityGenerator/DataTablesImporter.cpp
  Dependencies/DataEntities/DataEntityGenerator/ObjectEntryCreator.cpp
  Dependencies/DataEntities/DataEntityGenerator/SpreadsheetImport.cpp
  Dependencies/DataEntities/DataEntityGenerator/StringExtensions.cpp
  Dependencies/DataEntities/DataEntityGenerator/VariableListBuilder.cpp
  Game/Levels/LevelsDataController.cpp
  Game/Settings/LevelsDataContainerSettings.cpp
  Installers/DataEntitiesInstaller.cpp
  Installers/UserProfileInstaller.cpp
  QuillonCommon/UserProfile/BaseUserProfileModel.cpp
  QuillonCommon/UserProfile/Installers/UserProfileInstaller.cpp
  QuillonCommon/UserProfile/UserInventory.cpp
  UserProfile/ProfileModel.cpp
  UserProfile/UserProgressData.cpp)
list(APPEND FOUNDATION_DEPS platform_assets platform_di platform_json platform_prefs platform_reflect platform_tasks
  platform_web)
