// The lint rules of the page's JavaScript (scripts/check_js.sh runs them from
// the repository's folder): the recommended rules, and a few more that catch
// real faults. The page's scripts are classic scripts in the browser, the
// bridge a library of the compiler's JavaScript, the worker a service worker.
import js from '@eslint/js';
import globals from 'globals';

const faults = {
  'eqeqeq': 'error',                 // == converts types
  'prefer-const': 'error',           // a binding never reassigned says so
  'no-var': 'error',
  'no-shadow': 'error',              // an inner name hiding an outer one
  'no-implicit-globals': 'error',    // a classic script's top level is the page's global scope
  'no-use-before-define': ['error', {functions: false, classes: true, variables: true}],
  'no-promise-executor-return': 'error',
  'no-unused-vars': ['error', {caughtErrors: 'none'}],
  'strict': ['error', 'global'],     // each file says 'use strict'
};

export default [
  js.configs.recommended,
  {
    files: ['frontends/web/site/*.js'],
    languageOptions: {
      ecmaVersion: 2019,  // the syntax the page used when it was first checked: it asks no newer browser
      sourceType: 'script',
      globals: {...globals.browser, Syn: 'writable', Module: 'writable', qrcode: 'readonly'},  // qrcode.js
    },
    rules: faults,
  },
  {
    files: ['frontends/web/page_bridge.js'],
    languageOptions: {
      ecmaVersion: 2019,
      sourceType: 'script',
      globals: {...globals.browser, Module: 'readonly', mergeInto: 'readonly', LibraryManager: 'readonly',
                Asyncify: 'readonly', UTF8ToString: 'readonly'},
    },
    // Its functions are copied into the program's JavaScript one by one: a
    // 'use strict' here would not reach them. It keeps the compiler's
    // library's own style (var).
    rules: {...faults, 'no-var': 'off', 'strict': 'off'},
  },
  {
    files: ['build/js-check/sw.js'],
    languageOptions: {
      ecmaVersion: 2019,
      sourceType: 'script',
      globals: globals.serviceworker,
    },
    rules: {...faults, 'no-implicit-globals': 'off'},  // a worker's global scope is its own
  },
];
