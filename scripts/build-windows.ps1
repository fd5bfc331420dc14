# Builds Vt2 Save Mixer on Windows, from the repository's folder, in PowerShell:
#   scripts\build-windows.ps1 run       # builds, then starts the program (further arguments are passed on)
#   scripts\build-windows.ps1 test      # builds, runs all tests (ctest)
#   scripts\build-windows.ps1 package   # builds, then a self-contained ZIP in build\package (MinGW kit)
# Needs Qt 6 (MinGW or MSVC kit), CMake, Ninja and GoogleTest; see the README ("Building on
# Windows"). -Qt names the Qt kit's folder (default: $env:QTDIR), for example C:\Qt\6.5.3\mingw_64.
param(
  [Parameter(Position = 0)][ValidateSet('run', 'test', 'package')][string]$Command = 'run',
  [string]$Qt = $env:QTDIR,
  [string]$BuildType = 'RelWithDebInfo',
  [Parameter(ValueFromRemainingArguments = $true)][string[]]$ProgramArguments
)
$ErrorActionPreference = 'Stop'
Set-Location (Join-Path $PSScriptRoot '..')

function Invoke-Step {
  param([string]$Program, [string[]]$Arguments)
  & $Program @Arguments
  if ($LASTEXITCODE -ne 0) { throw "$Program failed (exit code $LASTEXITCODE)" }
}

$configure = @('-S', '.', '-B', 'build', '-G', 'Ninja', "-DCMAKE_BUILD_TYPE=$BuildType", '-DVT2_WERROR=ON')
if ($Qt) {
  $configure += "-DCMAKE_PREFIX_PATH=$Qt"
  # The Qt kit's DLLs for the tests and the run from the build folder.
  $env:PATH = (Join-Path $Qt 'bin') + ';' + $env:PATH
}
Invoke-Step cmake $configure
Invoke-Step cmake @('--build', 'build')

switch ($Command) {
  'run' {
    & build\vt2-save-mixer.exe @ProgramArguments
  }
  'test' {
    $env:QT_QPA_PLATFORM = 'offscreen'
    Invoke-Step ctest @('--test-dir', 'build', '--output-on-failure')
  }
  'package' {
    # The portable folder: the programs, the DLLs they import (read from the programs with the kit's
    # objdump), the platform and style plugins, HELP, README and licences, zipped.
    Invoke-Step cmake @('--build', 'build', '--target', 'windows_zip')
  }
}
