#include "app/application.h"

int main(int argc, char** argv) { return nuvek::RunProgram(argc, argv); }
