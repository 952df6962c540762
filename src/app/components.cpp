/*
 * Calls the registration function of each engine and app module in turn, so that one call makes
 * their classes known. The macro both declares and calls the function, which spares this code an
 * include for every module.
 */
#include "app/components.h"

// Each module defines Register<Module>Classes in its classes.cpp.
#define TESSLO_MODULE(Module)       \
  void Register##Module##Classes(); \
  Register##Module##Classes()

namespace tesslo {

// A declaration inside a function body names a member of the enclosing namespace, so
// TESSLO_MODULE(Gallery) calls tesslo::RegisterGalleryClasses. A module without that function
// compiles here and fails only at link time.
void RegisterAllClasses() {
  // The engine.
  TESSLO_MODULE(Scene);
  TESSLO_MODULE(Anim);
  TESSLO_MODULE(Audio);
  TESSLO_MODULE(Video);
  TESSLO_MODULE(Render);
  TESSLO_MODULE(Input);
  TESSLO_MODULE(Ui);

  // The app.
  TESSLO_MODULE(Shell);
  TESSLO_MODULE(Boot);
  TESSLO_MODULE(Service);
  TESSLO_MODULE(Profiles);
  TESSLO_MODULE(DataCollection);
  TESSLO_MODULE(Bundles);
  TESSLO_MODULE(MasterData);
  TESSLO_MODULE(Gallery);
  TESSLO_MODULE(IntroVideo);
  TESSLO_MODULE(Settings);
  TESSLO_MODULE(Learning);
  TESSLO_MODULE(GamesCommon);
  TESSLO_MODULE(Balloon);
  TESSLO_MODULE(Coding);
  TESSLO_MODULE(ProfilesScreens);
  TESSLO_MODULE(Books);
  TESSLO_MODULE(Trace);
  TESSLO_MODULE(SortingJar);
  TESSLO_MODULE(Cake);
  TESSLO_MODULE(LogBridge);
  TESSLO_MODULE(CountSort);
  TESSLO_MODULE(SettingsAccount);
  TESSLO_MODULE(StickerQuiz);
  TESSLO_MODULE(ScenePicture);
  TESSLO_MODULE(SortingAnimal);
  TESSLO_MODULE(Construction);
}

}  // namespace tesslo
