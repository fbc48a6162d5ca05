// Wires the stay card into the main window's commands and the card opener KayitKartiAc.
#pragma once

class Tanaform;

void KonaklamaPencereleriniBagla(Tanaform& a);
